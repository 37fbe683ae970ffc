/* Widget-heavy work: create, configure and query N buttons, then destroy
   them, for a number of rounds in one process; prints the milliseconds of
   each round (the first is cold, the others warm). */
parse arg count rounds .
if rounds = '' then rounds = 5
times = ''
do r = 1 to rounds
   call time 'R'
   do i = 1 to count
      call TkButton '.b' || i, '-text', 'Button' i
      call TkConfig '.b' || i, '-text', 'Changed' i, '-relief', 'groove'
      if TkCget('.b' || i, '-text') \== 'Changed' i then exit 1
   end
   times = times format(time('E') * 1000, , 2)
   do i = 1 to count
      call TkDestroy '.b' || i
   end
end
say strip(times)
