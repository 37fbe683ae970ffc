/* Check routines appended to every test program. */
check:
  parse arg checkGot, checkWant, checkLabel
  if checkGot == checkWant then return 0
  say 'not ok' checkLabel': got ['checkGot'] want ['checkWant']'
  return 1

/* Tk 9 words some results and messages of its own differently: the first
   text is Tk 8.6's, the second Tk 9's. */
byTk:
  parse arg byTk8, byTk9
  if TkTcl('package vsatisfies [package provide Tk] 9-') then return byTk9
  return byTk8
