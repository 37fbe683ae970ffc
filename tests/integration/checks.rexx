/* Check routines appended to every test program. */
check:
  parse arg checkGot, checkWant, checkLabel
  if checkGot == checkWant then return 0
  say 'not ok' checkLabel': got ['checkGot'] want ['checkWant']'
  return 1
