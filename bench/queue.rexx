/* A burst of N items queued by one Tcl call and drained with TkWait; prints seconds. */
parse arg count .
call time 'R'
call TkTcl 'for {set i 0} {$i <' count '} {incr i} {setDolvan item $i}'
do count
   item = TkWait()
end
say time('E')
