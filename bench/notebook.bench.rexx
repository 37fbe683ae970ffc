/* The notebook against ttk::notebook, both driven from REXX through the dolvan
   binary (ttk's through TkCall, one call a command as for the notebook): all
   tabs and their page frames made, each page filled with a label, an entry and
   a checkbutton, the first display, every page raised in turn with a redraw,
   the notebook destroyed; for 50, 200 and 500 tabs, the best of five runs of
   each step, the sides taking turns. Prints the times and the ratios
   notebook/ttk (below 1: the notebook is faster); asserts nothing.
   Run: xvfb-run -a build/dolvan bench/notebook.bench.rexx */
call TkWm 'geometry', '.', '900x400+0+0'
call TkCall 'update'
say 'Notebook against ttk::notebook from REXX, best of 5'
say left('step', 26) right('notebook', 11) right('ttk', 11) right('ratio', 8)
steps = 'create shown fill raise destroy'
do count = 50 to 500
    if count \= 50 & count \= 200 & count \= 500 then iterate
    labels = ''
    do n = 1 to count; labels = labels TkList('Page' n); end
    do run = 1 to 5
        call measure 'NB', count
        call measure 'TTK', count
    end
    label.create = 'create' count 'tabs'; label.shown = '  and first display'
    label.fill = 'fill' count 'pages'; label.raise = 'raise+redraw, per page'
    label.destroy = 'destroy' count 'tabs'
    do i = 1 to words(steps)
        step = translate(word(steps, i))
        a = best.NB.step; b = best.TTK.step
        say left(label.step, 26) format(a, 6, 2) 'ms' format(b, 6, 2) 'ms' format(a / max(b, 0.001), 4, 2)
    end
    drop best.
end
exit

/* One run of the work on one side; keeps the best time of each step. */
measure: procedure expose best. labels
    parse arg side, count
    call time 'R'
    if side = 'NB' then call TkNotebook '.nb', '-tabs', labels, '-rexx', 'page'
    else do
        call TkCall 'ttk::notebook', '.nb'
        call TkBind '.nb', '<<NotebookTabChanged>>', 'setDolvan page'
        do n = 1 to count
            call TkCall '.nb', 'add', TkFrame('.nb.f'n), '-text', 'Page' n
        end
    end
    took.create = time('R')
    do n = 1 to count
        if side = 'NB' then page = TkNotebookFrame('.nb', n)
        else page = '.nb.f'n
        call TkLabel page'.l', '-text', 'Settings of page' n
        call TkEntry page'.e'
        call TkCheckButton page'.c', '-text', 'Option' n
        call TkPack page'.l' page'.e' page'.c', '-anchor', 'w', '-padx', 8, '-pady', 4
    end
    took.fill = time('R')
    call TkPack '.nb', '-fill', 'both', '-expand', 1
    call TkCall 'update'
    took.shown = took.create + time('R')
    do n = 1 to count
        if side = 'NB' then call TkNotebookRaise '.nb', n
        else call TkCall '.nb', 'select', '.nb.f'n
        call TkCall 'update'
    end
    took.raise = time('R') / count
    call TkDestroy '.nb'
    call TkCall 'update'
    took.destroy = time('R')
    call TkCall 'set', 'dolvancommandlist', ''   /* the raises' queued items dropped */
    call TkCall 'set', 'dolvancommandcount', 0
    do i = 1 to words('create shown fill raise destroy')
        step = translate(word('create shown fill raise destroy', i))
        ms = took.step * 1000
        if symbol('best.side.step') \= 'VAR' then best.side.step = ms
        else best.side.step = min(best.side.step, ms)
    end
    return
