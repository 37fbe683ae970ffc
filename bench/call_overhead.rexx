/* The call-overhead loop: N calls of one function, the same Tcl work each
   time ("set {x} {i}"); prints nanoseconds per call.
   Run by dolvan (TkVar) or by dolvan_floor (FloorVar). */
parse arg function calls .
call time 'R'
if function = 'floor' then
   do i = 1 to calls; call FloorVar 'x', i; end
else
   do i = 1 to calls; call TkVar 'x', i; end
say format(time('E') * 1e9 / calls, , 0)
