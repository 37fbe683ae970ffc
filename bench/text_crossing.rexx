/* The cost of text crossing between REXX and Tcl: N calls of TkVar with
   values of several kinds (each set in Tcl and handed back as the value);
   prints nanoseconds per call for each kind.
   Run:  dolvan bench/text_crossing.rexx [calls]                              */
parse arg calls .
if calls == '' then calls = 200000
kinds = 'ascii utf8 emoji latin1 long'
value.ascii = 'plain text'
value.utf8 = 'caf' || 'c3a9'x || ' na' || 'c3af'x || 've'      /* UTF-8 below U+FFFF */
value.emoji = 'Photo ' || 'f09f93b7'x || '.jpg'                /* a 4-byte character */
value.latin1 = 'caf' || 'e9'x                                  /* not UTF-8 */
value.long = copies('abcdefghij', 100)                         /* 1000 ASCII characters */
do k = 1 to words(kinds)
   kind = word(kinds, k)
   v = value.kind
   call time 'R'
   do i = 1 to calls; call TkVar 'x', v; end
   say left(kind, 8) format(time('E') * 1e9 / calls, , 0)
end
