/* clipboard.rexx: copy and paste through the clipboard.
   Copy puts the entry's text on the clipboard ("clipboard clear", then
   "clipboard append"), Paste inserts what the clipboard holds into the text
   ("clipboard get"). The words go to Tcl through TkCall, one literal word
   each; "clipboard append" takes its last word as the text, so a text that
   begins with "-" is text and not an option. An empty clipboard makes
   "clipboard get" fail: TkCall's value is -1 and TKRC is -1.

   Run:   dolvan examples/recipes/clipboard.rexx
   With the word "auto" the program copies and pastes by itself, prints what
   it pasted and ends; it saves a PNG of its window when DOLVAN_SHOT names a
   file. */
parse arg mode .

call TkWm 'title', '.', 'Clipboard'
call TkFrame '.top', '-padx', 6, '-pady', 6
call TkEntry '.top.e', '-width', 36
call TkButton '.top.copy', '-text', 'Copy', '-rexx', 'copy'
call TkButton '.top.paste', '-text', 'Paste', '-rexx', 'paste'
call TkButton '.top.clear', '-text', 'Empty clipboard', '-rexx', 'empty'
call TkPack '.top.e', '.top.copy', '.top.paste', '.top.clear', '-side', 'left', '-padx', 3
call TkText '.t', '-width', 60, '-height', 6
call TkLabel '.status', '-anchor', 'w', '-text', 'Type in the entry, then Copy and Paste.'
call TkPack '.top', '-fill', 'x'
call TkPack '.t', '-fill', 'both', '-expand', 1, '-padx', 6
call TkPack '.status', '-fill', 'x', '-padx', 6, '-pady', 4

if mode = 'auto' then call TkAfter 300, 'auto 1'
do forever
   interpret 'call' TkWait()
end

copy:
   text = TkGet('.top.e')
   call TkCall 'clipboard', 'clear'
   call TkCall 'clipboard', 'append', text
   call report 'copied:' text
   return

paste:
   text = TkCall('clipboard', 'get')
   if TKRC = -1 then do
      if mode = 'auto' then say 'nothing to paste: value' text', TKRC' TKRC
      call TkConfig '.status', '-text', 'Nothing to paste:' TkError()
      return
   end
   call TkInsert '.t', 'end', text || '0a'x
   call report 'pasted:' text
   return

empty:
   call TkCall 'clipboard', 'clear'
   call report 'clipboard emptied'
   return

report:
   call TkConfig '.status', '-text', arg(1)
   if mode = 'auto' then say arg(1)
   return

Quit:
   exit 0

auto:
   parse arg step
   select
      when step = 1 then call copyText '-5 °C, "cold" {really} [ok] $HOME'
      when step = 2 then call TkCall '.top.paste', 'invoke'
      when step = 3 then call copyText 'Zoë 😀 pasted twice'
      when step = 4 then do
         call TkCall '.top.paste', 'invoke'
         call TkCall '.top.paste', 'invoke'
      end
      when step = 5 then call screenshot
      when step = 6 then call TkCall '.top.clear', 'invoke'
      when step = 7 then call TkCall '.top.paste', 'invoke'
      when step = 8 then say 'the text holds' TkCall('.t', 'count', '-lines', '1.0', 'end') 'lines'
      otherwise call TkDestroy '.'
   end
   call TkAfter 200, 'auto' step + 1
   return

copyText:
   call TkDelete '.top.e', 0, 'end'
   call TkInsert '.top.e', 0, arg(1)
   call TkCall '.top.copy', 'invoke'
   return

screenshot: procedure
   file = value('DOLVAN_SHOT', , 'ENVIRONMENT')
   if file == '' then return
   call TkCall 'update'
   call TkCall 'exec', 'import', '-window', TkWinfo('id', '.'), file
   return
