/* progress.rexx: a progress bar while the program works.
   A ttk::progressbar (made with TkCall) shows how far a long job has come.
   Between two steps the program calls "update idletasks", which redraws the
   bar and the label without handling any input, or "update", which also
   lets the user's clicks run: then a click on Cancel queues "cancel", and
   the job looks at the queue's count (the Tcl variable dolvancommandcount)
   to see whether something is waiting for TkWait.

   Run:   dolvan examples/recipes/progress.rexx
   With the word "auto" the program runs the job once to the end and once
   cancels it, prints what it saw and ends; it saves a PNG of its window
   (in the middle of the job) when DOLVAN_SHOT names a file. */
parse arg mode .
steps = 40
runs = 0

call TkWm 'title', '.', 'Progress'
call TkCall 'ttk::frame', '.f', '-padding', 12
call TkCall 'ttk::label', '.f.what', '-text', 'Press Start to count the primes below 20000.', '-width', 44
call TkCall 'ttk::progressbar', '.f.bar', '-length', 320, '-maximum', steps
call TkCall 'ttk::button', '.f.start', '-text', 'Start', '-rexx', 'start'
call TkCall 'ttk::button', '.f.cancel', '-text', 'Cancel', '-rexx', 'cancel', '-state', 'disabled'
call TkGrid '.f.what', '-columnspan', 2, '-sticky', 'w'
call TkGrid '.f.bar', '-columnspan', 2, '-sticky', 'ew', '-pady', 8
call TkGrid '.f.start', '.f.cancel', '-sticky', 'e', '-padx', 4
call TkPack '.f', '-fill', 'both', '-expand', 1

if mode = 'auto' then call TkAfter 300, 'auto 1'
do forever
   interpret 'call' TkWait()
end

/* The job: counts primes in steps, showing each step on the bar. */
start:
   runs = runs + 1
   call TkCall '.f.start', 'state', 'disabled'
   call TkCall '.f.cancel', 'state', '!disabled'
   primes = 0
   stopped = 0
   do step = 1 to steps until stopped
      do n = (step - 1) * 500 to step * 500 - 1
         primes = primes + isPrime(n)
      end
      call TkCall '.f.bar', 'configure', '-value', step
      call TkConfig '.f.what', '-text', 'Step' step 'of' steps':' primes 'primes so far'
      if mode = 'auto' & step = 20 then call autoPress     /* a user's click while it works */
      call TkCall 'update'                             /* redraws, and runs the clicks */
      stopped = TkVar('dolvancommandcount') > 0        /* something is waiting: Cancel or Quit */
   end
   if stopped then do
      parse value TkWait() with what .
      if what == 'Quit' then exit 0
      call TkConfig '.f.what', '-text', 'Cancelled after step' step 'of' steps'.'
   end
   else call TkConfig '.f.what', '-text', 'Done:' primes 'primes below' steps * 500'.'
   call TkCall '.f.start', 'state', '!disabled'
   call TkCall '.f.cancel', 'state', 'disabled'
   say TkCget('.f.what', '-text') 'The bar shows' TkCall('.f.bar', 'cget', '-value') 'of' steps'.'
   if mode = 'auto' then call TkAfter 200, 'auto' runs + 1
   return

cancel:                  /* a Cancel that arrives when no job runs */
   return

isPrime: procedure
   parse arg n
   if n < 2 then return 0
   do d = 2 while d * d <= n
      if n // d = 0 then return 0
   end
   return 1

Quit:
   exit 0

/* Auto mode: each run of the job starts the next step when it ends. */
auto:
   parse arg run
   if run <= 2 then call TkCall '.f.start', 'invoke'
   else call TkDestroy '.'
   return

/* In the middle of the job: the first time a screenshot, the second a
   click on Cancel, queued as a user's click would be. */
autoPress:
   if runs = 2 then call TkCall '.f.cancel', 'invoke'
   else call screenshot
   return

screenshot: procedure
   file = value('DOLVAN_SHOT', , 'ENVIRONMENT')
   if file == '' then return
   call TkCall 'update'
   call TkCall 'exec', 'import', '-window', TkWinfo('id', '.'), file
   return
