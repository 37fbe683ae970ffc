/* Text crossing between REXX and Tcl: N calls of TkVar with a value of one
   kind (set in Tcl and handed back as the value); prints nanoseconds per call.
   Kinds: ascii, utf8 (below U+10000), emoji (a character beyond U+FFFF),
   latin1 (a byte that is not UTF-8), long (1000 ASCII characters).
   Run:  dolvan bench/text_crossing.rexx kind [calls]                         */
parse arg kind calls .
if calls == '' then calls = 200000
value.ascii = 'plain text'
value.utf8 = 'caf' || 'c3a9'x || ' na' || 'c3af'x || 've'
value.emoji = 'Photo ' || 'f09f93b7'x || '.jpg'
value.latin1 = 'caf' || 'e9'x
value.long = copies('abcdefghij', 100)
v = value.kind
call time 'R'
do i = 1 to calls; call TkVar 'x', v; end
say format(time('E') * 1e9 / calls, , 0)
