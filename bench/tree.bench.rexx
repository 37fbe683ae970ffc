/* Benchmark of the tree widget driven from REXX through the dolvan binary: a
   tree of 10,000 nodes filled, redrawn, opened, scrolled and deleted with the
   TkTree... functions, as a program would. It prints what it measured and
   asserts nothing. It ends with the same work done by ttk::treeview (through
   TkTcl, one call a node as for the tree), side by side, with the ratios
   (below 1: the tree is faster).
   Run: xvfb-run -a build/dolvan bench/tree.bench.rexx */
call TkTcl 'wm geometry . 400x600+0+0'
call TkImagePhoto 'folder', '-width', 16, '-height', 16
call TkTcl 'folder put #e8b04a -to 1 3 15 14'
tree = "TREE"; ttk = "TTK"
parse arg mode side .
if mode = 'memory' then do  /* one memory figure, in a process of its own */
    w = '.cmp'
    call create side
    before = rss()
    do i = 0 to 9999; call add side, '/node'i; end
    call TkTcl 'update'
    say (rss() - before) / 1e6
    exit
end
say 'Tree of 10,000 nodes from REXX, window 400x600'

labels = 'flatFill flatRedraw nestedFill nestedRedraw opensEach opensOnce memory'
label.flatFill = 'flat: fill, 10,000 nodes'
label.flatRedraw = 'flat: first redraw'
label.nestedFill = 'nested: fill, 100 x 100 nodes'
label.nestedRedraw = 'nested: first redraw'
label.opensEach = 'nested: 100 opens, each with update'
label.opensOnce = 'nested: 100 opens, then one update'
label.memory = 'memory per 10,000 nodes'
call steps tree
call steps ttk
say
say left('tree against ttk::treeview', 40) right('tree', 10) right('ttk', 10) right('ratio', 8)
do i = 1 to words(labels)
    step = translate(word(labels, i))
    a = took.tree.step; b = took.ttk.step
    unit = 'ms'; if step = 'MEMORY' then unit = 'MB'
    say left(label.step, 40) format(a, 7, 1) unit format(b, 7, 1) unit format(a / max(b, 0.05), 5, 2)
end
say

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
call report 'nested: 100 x TkTreeOpen, each repainting the window''s rows', time('R')
do while TkTcl('set dolvancommandcount') > 0; call TkWait; end
call report 'nested: 100 x TkWait for the queued open commands', time('R')
call TkTreeClose '.deep', '/dir0'
call TkTcl 'update'
call report 'nested: TkTreeClose of the first folder', time('R')
call TkTreeDNode '.deep', '/'

exit

/* The compared steps of one side (tree or ttk), in milliseconds, into took. */
steps:
    parse arg side
    w = '.cmp'
    call create side
    call time 'R'
    do i = 0 to 9999; call add side, '/node'i; end
    took.side.flatFill = time('R') * 1000
    call TkTcl 'update'
    took.side.flatRedraw = time('R') * 1000
    took.side.memory = memory(side)
    call TkDestroy w
    call create side
    call time 'R'
    do i = 0 to 99
        call add side, '/dir'i
        do j = 0 to 98; call add side, '/dir'i'/file'j; end
    end
    took.side.nestedFill = time('R') * 1000
    call TkTcl 'update'
    took.side.nestedRedraw = time('R') * 1000
    do i = 0 to 99; call toggle side, '/dir'i, 1; call TkTcl 'update'; end
    took.side.opensEach = time('R') * 1000
    do i = 0 to 99; call toggle side, '/dir'i, 0; end
    call TkTcl 'update'
    call time 'R'
    do i = 0 to 99; call toggle side, '/dir'i, 1; end
    call TkTcl 'update'
    took.side.opensOnce = time('R') * 1000
    call TkDestroy w
    call TkTcl 'update'
    return

create:
    if arg(1) = tree then call TkTree w
    else call TkTcl 'ttk::treeview' w '-show tree'
    call TkPack w, '-fill', 'both', '-expand', 1
    call TkTcl 'update'
    return

add:
    parse arg side, node
    if side = tree then call TkTreeAddNode w, node, '-image', 'folder', '-tags', 'leaf'
    else do
        parent = left(node, lastpos('/', node) - 1)
        if parent = '' then parent = '{}'
        call TkTcl w 'insert' parent 'end -id' node '-text' substr(node, lastpos('/', node) + 1) '-image folder -tags leaf'
    end
    return

toggle:
    parse arg side, node, open
    if side = tree & open then call TkTreeOpen w, node
    else if side = tree then call TkTreeClose w, node
    else call TkTcl w 'item' node '-open' open
    return

/* Resident memory taken by 10,000 flat nodes filled and shown, in MB, measured
   by this program run again in a process of its own, so that neither side
   reuses memory that the other freed. */
memory:
    parse source . . program
    command = TkTcl('file readlink /proc/self/exe') program 'memory' arg(1)
    address system command with output stem out.
    return out.1

/* Resident memory of the process in bytes. */
rss:
    return TkTcl('expr {[lindex [split [read [set f [open /proc/self/statm]]][close $f]] 1] * 4096}')

/* The elapsed-time clock is the caller's: it is read and reset there. */
report:
    parse arg label, seconds
    say left(label, 62) format(seconds * 1000, 8, 1) 'ms'
    return
