/* Measures a multi-column listbox of 100,000 rows in 5 columns driven from REXX:
   filling it with one TkInsert per row, the first redraw, a jump to the end,
   wheel scrolling, selecting every row (the -selectcommand item that TkWait then
   returns holds 100,000 indexes), a column added to the filled rows, a click that
   clears the selection, deleting every row, and filling it again from a stem
   with one TkInsertStem. Prints the times; asserts nothing.
   Run: xvfb-run -a build/dolvan bench/mclistbox.bench.rexx */
rows = 100000
call TkMCListbox '.m', '-width', 80, '-height', 30, '-selectcommand', 'setDolvan sel', '-exportselection', 0
do i = 1 to 5
    call TkMCListboxColumnAdd '.m', word('name size type date path', i), '-width', 16
end
call TkPack '.m', '-fill', 'both', '-expand', 1
call TkTcl 'update'

call time 'R'
do i = 0 to rows - 1
    call TkInsert '.m', 'end', 'file'i'.txt' i * 7 // 100000 'text 2026-12-'i // 28 + 1 '/home/user/dir'i // 97
end
call report 'fill, one TkInsert per row', time('R'), rows
call TkTcl 'update'
call report 'first redraw after the fill', time('R')
say 'rows:' TkIndex('.m', 'end') 'in' words(TkMCListboxColumnNames('.m')) 'columns'

call TkSee '.m', 'end'
call TkTcl 'update'
call report 'TkSee end and redraw', time('R')
call TkTcl 'event generate .m <ButtonPress-4> -x 20 -y 60; update'
call report 'wheel notch and redraw', time('R')
call TkYView '.m', 'moveto', 0.5
call TkTcl 'update'
call report 'TkYView moveto 0.5 and redraw', time('R')

call TkSelection '.m', 'set', 0, 'end'
item = TkWait()
call TkTcl 'update'
call report 'select every row, TkWait and redraw', time('R')
say 'selection item:' length(item) 'characters,' words(item) - 1 'indexes'
call TkMCListboxColumnAdd '.m', 'extra', '-position', 2
call TkTcl 'update'
call report 'column add at position 2 on the filled rows', time('R')
parse value TkBBox('.m', TkNearest('.m', 100)) with x y w h
call TkTcl 'event generate .m <ButtonPress-1> -x 20 -y' y + 2 '; event generate .m <ButtonRelease-1> -x 20 -y' y + 2 '; update'
item = TkWait()
call report 'click a row (clears 100,000 selected), TkWait', time('R')
call TkDelete '.m', 0, 'end'
item = TkWait()
call TkTcl 'update'
call report 'TkDelete 0 end and redraw', time('R')
do i = 0 to rows - 1
    j = i + 1
    row.j = 'file'i'.txt' i * 7 // 100000 'text 2026-12-'i // 28 + 1 '/home/user/dir'i // 97
end
call time 'R'
call TkInsertStem '.m', 'end', 'row.'
call report 'fill again, one TkInsertStem of every row', time('R'), rows
call TkTcl 'update'
call report 'first redraw after that fill', time('R')
exit

report: procedure
    parse arg what, seconds, count
    line = left(what':', 48) format(seconds * 1000, , 1) 'ms'
    if count \= '' then line = line '('format(seconds * 1000000 / count, , 1) 'us per row)'
    say line
    return
