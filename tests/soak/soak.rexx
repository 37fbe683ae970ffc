/* soak.rexx: many mixed calls (widgets created and destroyed, options in the
   three forms, failing commands, results over 256 characters, queue bursts);
   the resident memory is recorded after each tenth of the run.
   Prints the growth from the second tenth to the last, in per cent, without
   what Tk itself keeps of the canvas items.
     dolvan soak.rexx [calls] */
parse arg calls .
if calls = '' then calls = 1000000
perRound = 20                          /* calls made by one round below */
rounds = calls % perRound
tenth = max(rounds % 10, 1)
text = 'variable text'; relief = 'ridge'
n.1 = 'text'; v.1 = 'stem text'; n.2 = 'rexx'; v.2 = 'pressed'
long = copies('y', 300)
do round = 1 to rounds
   b = '.b' || round // 50
   call TkButton b, '-text', 'Button' round, '-rexx', 'clicked' round     /* 1 */
   call TkConfig b, 'text', 'relief'                                      /* 2 */
   call TkConfig b, 'n.', 'v.'                                            /* 3 */
   if TkCget(b, '-text') \== 'stem text' then exit 2                      /* 4 */
   if TkTcl('error', long) \== -1 then exit 3                             /* 5 */
   if length(TkError()) < 300 then exit 4                                 /* 6 */
   if length(TkVar('big', long)) \== 300 then exit 5                      /* 7 */
   call TkListBox b || 'l'                                                /* 8 */
   call TkInsert b || 'l', 'end', 'one', 'two [x]', long                  /* 9 */
   call TkGet b || 'l', 0, 'end'                                          /* 10 */
   call TkCanvas b || 'c'                                                 /* 11 */
   call TkCanvasLine b || 'c', 0, 0, 10, 10, -5, 5, '-fill', 'red'        /* 12 */
   call TkCanvasText b || 'c', 5, 5, '-text', long                        /* 13 */
   call TkBind b, '<Enter>', '*entered %W'                                /* 14 */
   id = TkAfter(100000, 'never')                                          /* 15 */
   call TkAfter 'cancel', id                                              /* 16 */
   call TkDestroy b, b || 'l', b || 'c'                                   /* 17 */
   call TkTcl 'setDolvan item' round                                      /* 18 */
   call TkWait                                                            /* 19 */
   call TkVariable 'DEBUG'                                                /* 20 */
   if round // 500 = 0 then do                                            /* a burst now and then */
      call TkTcl 'for {set i 0} {$i < 500} {incr i} {setDolvan burst $i}'
      do 500; call TkWait; end
   end
   if round // tenth = 0 then do
      k = round % tenth
      rss.k = rss()
   end
end
last = rounds % tenth
/* Tk 9.0 itself keeps some 80 bytes of every canvas item made and deleted
   (wish does the same): that much of the growth is Tk's, measured here on
   the same items made in Tcl alone (nothing in Tk 8.6). */
call TkCanvas '.cost'
costBefore = rss()
call TkTcl 'for {set i 0} {$i < 100000} {incr i} {.cost delete [.cost create line 0 0 1 1]}'
perItem = (rss() - costBefore) / 100000
tkShare = trunc(perItem * 2 * (last - 2) * tenth)
say 'rss' rss.2 'KB after the second tenth,' rss.last 'KB at the end,' tkShare 'KB of it Tk''s canvas items'
say 'growth' format((rss.last - rss.2 - tkShare) * 100 / rss.2, , 2)
exit

rss:
  return TkTcl('set f [open /proc/self/status]; set s [read $f]; close $f;',
               'regexp {VmRSS:\s+(\d+)} $s - kb; set kb')
