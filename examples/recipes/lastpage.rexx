/* lastpage.rexx: a settings window that opens on the page the user left.
   TkNotebookCurrent gives the page shown (clicks on the tabs change it);
   the program writes it to lastpage.txt when the window closes and raises
   that page again the next time it starts.

   Run:   dolvan examples/recipes/lastpage.rexx
   With the word "auto" the program clicks a tab, closes its window, opens
   it again as the next start would, prints the page shown each time and
   ends; it saves a PNG of its window when DOLVAN_SHOT names a file. */
parse arg mode .
settings = 'lastpage.txt'

call open
if mode = 'auto' then call TkAfter 300, 'auto 1'
do forever
   interpret 'call' TkWait()
end

/* The window, on the page saved last (page 1 the first time). */
open:
   call TkTopLevel '.s'
   call TkWm 'protocol', '.s', 'WM_DELETE_WINDOW', 'setDolvan close'
   call TkNotebook '.s.nb', '-tabs', 'General Display Sound'
   do page = 1 to 3
      frame = TkNotebookFrame('.s.nb', page)
      call TkLabel frame'.l', '-text', 'The' word('general display sound', page) 'settings'
      call TkPack frame'.l', '-padx', 20, '-pady', 20
   end
   call TkPack '.s.nb', '-fill', 'both', '-expand', 1
   saved = linein(settings)
   call stream settings, 'c', 'close'
   if datatype(saved, 'W') then call TkNotebookRaise '.s.nb', saved
   return

/* The window closes: its page is kept for the next time. */
close:
   call lineout settings, TkNotebookCurrent('.s.nb'), 1
   call stream settings, 'c', 'close'
   call TkDestroy '.s'
   if mode \= 'auto' then exit 0
   return

Quit:
   exit 0

auto:
   parse arg step
   select
      when step = 1 then do
         call TkWm 'withdraw', '.'
         say 'opened on page' TkNotebookCurrent('.s.nb')
         call TkCall TkNotebookButton('.s.nb', 2), 'invoke'    /* a click on the tab */
         say 'after the click, page' TkNotebookCurrent('.s.nb')
      end
      when step = 2 then call close
      when step = 3 then do
         call open
         say 'opened again on page' TkNotebookCurrent('.s.nb')
      end
      when step = 4 then call screenshot
      otherwise do
         call close
         call TkDestroy '.'
      end
   end
   call TkAfter 200, 'auto' step + 1
   return

screenshot: procedure
   file = value('DOLVAN_SHOT', , 'ENVIRONMENT')
   if file == '' then return
   call TkCall 'update'
   call TkCall 'exec', 'import', '-window', TkWinfo('id', '.s'), file
   return
