/* progress.rexx: a progress bar while the program works.
   A ttk::progressbar (made with TkCall) shows how far a long job has come.
   Between two steps the job calls TkWait(0): it handles the pending events
   (the bar and the label redraw, the user's clicks run) and returns at
   once, with the oldest item queued meanwhile, or empty with TKRC 1 when
   there is none.  The job dispatches every item it gets as the main loop
   does: Cancel, Quit, and the clock's tick, which goes on while it works.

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
call TkCall 'ttk::label', '.f.clock', '-text', time()
call TkCall 'ttk::progressbar', '.f.bar', '-length', 320, '-maximum', steps
call TkCall 'ttk::button', '.f.start', '-text', 'Start', '-rexx', 'start'
call TkCall 'ttk::button', '.f.cancel', '-text', 'Cancel', '-rexx', 'cancel', '-state', 'disabled'
call TkGrid '.f.what', '.f.clock', '-sticky', 'w'
call TkGrid '.f.bar', '-columnspan', 2, '-sticky', 'ew', '-pady', 8
call TkGrid '.f.start', '.f.cancel', '-sticky', 'e', '-padx', 4
call TkPack '.f', '-fill', 'both', '-expand', 1

call TkAfter 100, 'tick'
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
   cancelled = 0
   do step = 1 to steps until cancelled
      do n = (step - 1) * 500 to step * 500 - 1
         primes = primes + isPrime(n)
      end
      call TkCall '.f.bar', 'configure', '-value', step
      call TkConfig '.f.what', '-text', 'Step' step 'of' steps':' primes 'primes so far'
      if mode = 'auto' & step = 20 then call autoPress     /* a user's click while it works */
      do forever                                       /* every item queued meanwhile */
         item = TkWait(0)
         if TKRC = 1 then leave                        /* nothing came */
         interpret 'call' item                         /* tick, cancel or Quit */
      end
   end
   if cancelled then call TkConfig '.f.what', '-text', 'Cancelled after step' step 'of' steps'.'
   else call TkConfig '.f.what', '-text', 'Done:' primes 'primes below' steps * 500'.'
   call TkCall '.f.start', 'state', '!disabled'
   call TkCall '.f.cancel', 'state', 'disabled'
   say TkCget('.f.what', '-text') 'The bar shows' TkCall('.f.bar', 'cget', '-value') 'of' steps'.'
   if mode = 'auto' then call TkAfter 200, 'auto' runs + 1
   return

cancel:                  /* ends the job at its next look (no job: nothing to end) */
   cancelled = 1
   return

tick:                    /* the clock, every tenth of a second, job or no job */
   call TkConfig '.f.clock', '-text', time()
   call TkAfter 100, 'tick'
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
