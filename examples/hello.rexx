/* hello.rexx: a first window of themed widgets built with TkCall, driven by TkWait.
   Type a name and press Greet (or Return); Quit or closing the window ends
   the program. Each argument of TkCall is one word of the Tcl command, so
   the name typed goes back into the label as it is, whatever it holds.
   Run with the word "auto" (tools/run-example.sh does so without a display)
   and the program types a name, presses its own buttons and ends; it saves
   a picture of its window first when DOLVAN_SHOT names a file. */
parse arg mode .

call TkWm 'title', '.', 'Hello from REXX'
call TkCall 'ttk::frame', '.f', '-padding', 12
call TkCall 'ttk::label', '.f.prompt', '-text', 'Your name:'
call TkCall 'ttk::entry', '.f.name', '-width', 24
call TkCall 'ttk::label', '.f.greeting', '-text', '', '-width', 32
call TkCall 'ttk::button', '.f.greet', '-text', 'Greet', '-rexx', 'greet'
call TkCall 'ttk::button', '.f.quit', '-text', 'Quit', '-rexx', 'quit'
call TkGrid '.f.prompt', '.f.name', '-sticky', 'w', '-padx', 4, '-pady', 4
call TkGrid '.f.greeting', '-columnspan', 2, '-sticky', 'w', '-padx', 4, '-pady', 4
call TkGrid '.f.greet', '.f.quit', '-sticky', 'e', '-padx', 4, '-pady', 4
call TkPack '.f', '-fill', 'both', '-expand', 1
call TkBind '.f.name', '<Return>', '*greet'

if mode = 'auto' then call TkAfter 300, 'auto'

do forever
   interpret 'call' TkWait()
end

greet: procedure
   name = TkCall('.f.name', 'get')
   call TkCall '.f.greeting', 'configure', '-text', 'Hello,' name || '!'
   say 'Greeted' name
   return

auto:
   call TkCall '.f.name', 'insert', 'end', 'Ada [Lovelace]'
   call TkCall '.f.greet', 'invoke'
   call TkAfter 600, 'autoQuit'
   return

autoQuit:
   call TkCall '.f.quit', 'invoke'
   return

quit:
   shot = value('DOLVAN_SHOT', , 'ENVIRONMENT')
   if mode = 'auto' & shot \= '' then do
      call TkCall 'update'
      call TkCall 'exec', 'import', '-window', TkWinfo('id', '.'), shot
   end
   say 'Bye'
   exit 0
