/* The combobox against ttk::combobox, both driven from REXX through the dolvan
   binary, with 10,000 and 100,000 items held in a stem: the fill (one
   TkComboboxListInsertStem; for ttk one TkCall giving -values the list, which
   the program builds from the stem beforehand, untimed), the first open until
   the list is on screen, the close, an open on a value near the end, and the
   list emptied. Prints the times and the ratios combobox/ttk (below 1: the
   combobox is faster); asserts nothing.
   Run: xvfb-run -a build/dolvan bench/combobox.bench.rexx */
call TkWm 'geometry', '.', '+0+0'
say 'Combobox against ttk::combobox from REXX, best of 3'
do count = 10000 to 100000 by 90000
    drop items. best.
    list = ''
    do from = 1 to count by 1000  /* in pieces: one growing text would be copied at every item */
        piece = ''
        do i = from to from + 999
            items.i = 'Item number' i
            piece = piece '{Item number' i'}'
        end
        list = list piece
    end
    do run = 1 to 3
        call once
    end
    say count 'items:'
    call report 'fill from a stem', best.fill.ours, best.fill.ttk
    call report 'first open', best.open.ours, best.open.ttk
    call report 'fill and first open', best.both.ours, best.both.ttk
    call report 'close', best.close.ours, best.close.ttk
    call report 'open on the last value', best.last.ours, best.last.ttk
    call report 'delete all', best.delete.ours, best.delete.ttk
end
exit

/* One run of every step on both sides. */
once:
    call TkCombobox '.cb'
    call TkCall 'ttk::combobox', '.ttk'
    call TkPack '.cb .ttk', '-padx', 20, '-pady', 20
    call TkCall 'update'
    call TkFocus '-force', '.cb.entry'

    call time 'R'
    call TkComboboxListInsertStem '.cb', 'end', 'items.'
    ours.fill = time('R')
    call open '.cb', '.cb.popup'
    ours.open = time('R')
    call TkCall '.cb', 'close'
    call TkCall 'update'
    ours.close = time('R')
    call TkComboboxSelect '.cb', count - 2
    call TkCall 'update'
    call time 'R'
    call open '.cb', '.cb.popup'
    ours.last = time('R')
    call TkCall '.cb', 'close'
    call TkCall 'update'
    call time 'R'
    call TkComboboxListDelete '.cb', 0, 'end'
    ours.delete = time('R')

    call TkFocus '-force', '.ttk'
    call time 'R'
    call TkCall '.ttk', 'configure', '-values', list
    ttk.fill = time('R')
    call open '.ttk'
    ttk.open = time('R')
    call TkCall 'ttk::combobox::Unpost', '.ttk'
    call TkCall 'update'
    ttk.close = time('R')
    call TkCall '.ttk', 'current', count - 2
    call TkCall 'update'
    call time 'R'
    call open '.ttk'
    ttk.last = time('R')
    call TkCall 'ttk::combobox::Unpost', '.ttk'
    call TkCall 'update'
    call time 'R'
    call TkCall '.ttk', 'configure', '-values', ''
    ttk.delete = time('R')

    ours.both = ours.fill + ours.open; ttk.both = ttk.fill + ttk.open
    call TkDestroy '.cb .ttk'
    call TkCall 'set', 'dolvancommandlist', ''
    call TkCall 'set', 'dolvancommandcount', 0
    do k = 1 to words('fill open both close last delete')
        step = translate(word('fill open both close last delete', k))
        if run = 1 then do; best.step.ours = ours.step; best.step.ttk = ttk.step; end
        best.step.ours = min(best.step.ours, ours.step); best.step.ttk = min(best.step.ttk, ttk.step)
    end
    return

/* Opens the list and waits until it is on screen. */
open: procedure
    parse arg w, popup
    if popup = '' then do
        call TkCall 'ttk::combobox::Post', w
        popup = TkCall('ttk::combobox::PopdownWindow', w)
    end
    else call TkCall w, 'open'
    call TkCall 'update'
    if TkWinfo('ismapped', popup) \= 1 then call TkCall 'tkwait', 'visibility', popup
    call TkCall 'update', 'idletasks'
    return

report: procedure
    parse arg what, ours, theirs
    say '  'left(what':', 28) 'combobox' format(ours * 1000, 6, 2) 'ms   ttk' format(theirs * 1000, 6, 2) 'ms',
        '  ratio' format(ours / max(theirs, 0.00001), , 3)
    return
