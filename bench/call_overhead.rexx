/* The call-overhead loop: N calls of one function, the same Tcl work each
   time (set x to i); prints nanoseconds per call.
   Run by dolvan (TkVar, TkCall or TkTcl) or by dolvan_floor (FloorVar,
   FloorCall). */
parse arg function calls .
call time 'R'
select
   when function = 'floor' then do i = 1 to calls; call FloorVar 'x', i; end
   when function = 'floorcall' then do i = 1 to calls; x = FloorCall('set', 'x', i); end
   when function = 'call' then do i = 1 to calls; call TkCall 'set', 'x', i; end
   when function = 'tcl' then do i = 1 to calls; call TkTcl 'set x' i; end
   otherwise do i = 1 to calls; call TkVar 'x', i; end
end
say format(time('E') * 1e9 / calls, , 0)
