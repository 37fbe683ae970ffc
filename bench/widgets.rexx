/* Widget-heavy work: create, configure and query N buttons; prints milliseconds. */
parse arg count .
call time 'R'
do i = 1 to count
   call TkButton '.b' || i, '-text', 'Button' i
   call TkConfig '.b' || i, '-text', 'Changed' i, '-relief', 'groove'
   if TkCget('.b' || i, '-text') \== 'Changed' i then exit 1
end
say format(time('E') * 1000, , 1)
