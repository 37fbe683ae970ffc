/* hello.rexx: a first window built with TkTcl, driven by TkWait.
   Type a name and press Greet; Quit or closing the window ends the program.
   Run with the word "auto" (tools/run-example.sh does so without a display)
   and the program types a name, presses its own buttons and ends; it saves
   a picture of its window first when DOLVAN_SHOT names a file. */
parse arg mode .

call TkTcl 'wm title . {Hello from REXX}'
call TkTcl 'ttk::frame .f -padding 12'
call TkTcl 'ttk::label .f.prompt -text {Your name:}'
call TkTcl 'ttk::entry .f.name -width 24'
call TkTcl 'ttk::label .f.greeting -text {} -width 32'
call TkTcl 'ttk::button .f.greet -text Greet -command {setDolvan greet}'
call TkTcl 'ttk::button .f.quit -text Quit -command {setDolvan quit}'
call TkTcl 'grid .f.prompt .f.name -sticky w -padx 4 -pady 4'
call TkTcl 'grid .f.greeting - -sticky w -padx 4 -pady 4'
call TkTcl 'grid .f.greet .f.quit -sticky e -padx 4 -pady 4'
call TkTcl 'pack .f -fill both -expand 1'
call TkTcl 'bind .f.name <Return> {.f.greet invoke}'

if mode = 'auto' then
   call TkTcl 'after 300 {.f.name insert end {Ada Lovelace}; .f.greet invoke};',
              'after 900 {.f.quit invoke}'

do forever
   interpret 'call' TkWait()
end

greet: procedure
   name = TkTcl('.f.name get')
   /* Tcl reads the entry itself, so no typed text is ever spliced into Tcl code */
   call TkTcl '.f.greeting configure -text "Hello, [.f.name get]!"'
   say 'Greeted' name
   return

quit:
   shot = value('DOLVAN_SHOT', , 'ENVIRONMENT')
   if mode = 'auto' & shot \= '' then
      call TkTcl 'update; exec import -window [winfo id .] $env(DOLVAN_SHOT)'
   say 'Bye'
   exit 0
