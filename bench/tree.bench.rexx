/* Benchmark of the tree widget driven from REXX through the dolvan binary: a
   tree of 10,000 nodes filled, redrawn, opened, scrolled and deleted with the
   TkTree... functions, as a program would. It prints what it measured and
   asserts nothing.
   Run: xvfb-run -a build/dolvan bench/tree.bench.rexx */
call TkTcl 'wm geometry . 400x600+0+0'
call TkImagePhoto 'folder', '-width', 16, '-height', 16
call TkTcl 'folder put #e8b04a -to 1 3 15 14'
say 'Tree of 10,000 nodes from REXX, window 400x600'

call TkTree '.flat'
call TkPack '.flat', '-fill', 'both', '-expand', 1
call TkTcl 'update'
call time 'R'
do i = 0 to 9999
    call TkTreeAddNode '.flat', '/node'i, '-image', 'folder', '-tags', 'leaf'
end
call report 'flat: fill, 10,000 x TkTreeAddNode -image -tags', time('R')
call TkTcl 'update'
call report 'flat: first redraw and display (update)', time('R')
call TkTcl 'focus -force .flat'
call TkTreeSetSelection '.flat', '/node0'
do i = 1 to 100; call TkTcl 'event generate .flat <Key-Down>'; end
call TkTcl 'update'
call report 'flat: 100 x Down key', time('R')
do i = 1 to 20; call TkTcl 'event generate .flat <Button-5> -x 50 -y 50'; end
call TkTcl 'update'
call report 'flat: 20 wheel notches down', time('R')
call TkYView '.flat', 'moveto', 1
call TkTcl 'update'
call TkYView '.flat', 'moveto', 0
call TkTcl 'update'
call report 'flat: TkYView to the end and back', time('R')
do i = 1 to 100; call TkTreeGetLabel '.flat', 50, 50; end
call report 'flat: 100 x TkTreeGetLabel', time('R')
call TkTreeDNode '.flat', '/'
call TkTcl 'update'
call report 'flat: TkTreeDNode of the root (destroys the widget)', time('R')

call TkTree '.deep', '-opencommand', 'opened'
call TkPack '.deep', '-fill', 'both', '-expand', 1
call TkTcl 'update'
call time 'R'
do i = 0 to 99
    call TkTreeAddNode '.deep', '/dir'i, '-image', 'folder'
    do j = 0 to 98; call TkTreeAddNode '.deep', '/dir'i'/file'j; end
end
call report 'nested: fill, 100 folders x 100 nodes', time('R')
call TkTcl 'update'
call report 'nested: redraw, all closed (100 rows)', time('R')
do i = 0 to 99; call TkTreeOpen '.deep', '/dir'i; end
call TkTcl 'update'
call report 'nested: 100 x TkTreeOpen, each redraws (up to 10,000 rows)', time('R')
do while TkTcl('set dolvancommandcount') > 0; call TkWait; end
call report 'nested: 100 x TkWait for the queued open commands', time('R')
call TkTreeClose '.deep', '/dir0'
call TkTcl 'update'
call report 'nested: TkTreeClose of the first folder', time('R')
exit

/* The elapsed-time clock is the caller's: it is read and reset there. */
report:
    parse arg label, seconds
    say left(label, 62) format(seconds * 1000, 8, 1) 'ms'
    return
