/* The loops that bench/callgrind.py counts and times: one loop of n
   iterations, named by the first argument; prints nanoseconds per iteration.
   'versions' prints Regina's, Tcl's and dolvan's versions instead.  The same
   work through tkinter is in bench/loops.py. */
parse arg loop n .
select
   when loop = 'versions' then do
      parse version regina
      say regina
      say TkTcl('info patchlevel')
      say TkVariable('VERSION')
      exit 0
   end
   when loop = 'config' then call TkButton '.b', '-text', 'Button'
   /* A button that stays keeps Tk's colours and font allocated between
      iterations; without it each new button waits for the X server. */
   when loop = 'button' | loop = 'cycle' then call TkButton '.keep', '-text', 'Button'
   otherwise nop
end
call time 'R'
select
   when loop = 'var' then do
      do i = 1 to n; call TkVar 'x', i; end
      if result \== n then exit 3
   end
   when loop = 'call' then do
      do i = 1 to n; x = TkCall('set', 'x', i); end
      if x \== n then exit 3
   end
   when loop = 'config' then do
      do i = 1 to n; call TkConfig '.b', '-text', i; end
      if TkCget('.b', '-text') \== n then exit 3
   end
   when loop = 'button' then do i = 1 to n
      call TkButton '.b' || i, '-text', 'Button' i
      call TkDestroy '.b' || i
   end
   when loop = 'cycle' then do i = 1 to n
      call TkButton '.b' || i, '-text', 'Button' i
      call TkConfig '.b' || i, '-text', 'Changed' i, '-relief', 'groove'
      if TkCget('.b' || i, '-text') \== 'Changed' i then exit 3
      call TkDestroy '.b' || i
   end
   otherwise say 'no loop named' loop; exit 2
end
elapsed = time('E')
if TkError() \== '' then exit 3  /* the loop's last call failed */
say format(elapsed * 1e9 / max(n, 1), , 0)
