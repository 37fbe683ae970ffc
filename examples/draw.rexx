/* draw.rexx: a small drawing program on a Tk canvas.
   Pick a tool (line, rectangle, oval, freehand, text, move, delete) and a
   colour on the left, then draw on the canvas with the mouse: the canvas's
   bindings queue "press", "drag" and "release" with the pointer's x and y,
   and the program creates and reshapes canvas items as they come. The File
   menu clears the drawing and saves it as a PostScript file.

   Run:   dolvan examples/draw.rexx [auto] [file.ps]
   A file name given on the command line is where Save writes, without asking.
   With the word "auto" the program draws a few shapes itself with generated
   mouse events, moves one, deletes one, refuses to quit with unsaved changes,
   saves the drawing (to file.ps, or else through the save dialog to
   drawing.ps in the current folder), clears it and ends, printing one line
   per action it saw. If DOLVAN_SHOT names a file, it saves a PNG of the
   window there before it saves the drawing. */
parse arg mode file
if mode \== 'auto' then parse arg file              /* no "auto": every word is the file name */
file = strip(file)

c = '.c'                                  /* the canvas */
tools = 'line rectangle oval freehand text move delete'
drawing = ''                              /* the item being drawn or moved, or empty */
action = ''                               /* the tool of that item's press */
changed = 0                               /* 1 when the drawing has changes not saved */
call buildWindow
call tool 'quietly'                       /* the first tool's hint in the status line */

if mode == 'auto' then do
   /* Runs a script once a dialog window is on the screen (for up to 10 s), so
      that the auto mode can answer the dialogs that it opens. */
   call TkTcl 'proc whenShown {window script {tries 100}} {',
      'if {[winfo exists $window] && [winfo ismapped $window]} {after 200 $script}',
      'elseif {$tries > 0} {after 100 [list whenShown $window $script [incr tries -1]]}}'
   /* On Windows Tk's dialogs are Windows' own, which no timer can answer: the
      auto mode takes the same dialogs written in Tcl, which Tk has everywhere. */
   call TkTcl 'if {[tk windowingsystem] eq "win32"} {',
      'interp alias {} tk_messageBox {} ::tk::MessageBox;',
      'interp alias {} tk_chooseColor {} ::tk::dialog::color::;',
      'interp alias {} tk_getSaveFile {} ::tk::dialog::file:: save }'
   call TkAfter 500, 'auto 1'
end

do forever
   interpret 'call' TkWait()
end

/* ------------------------------------------------------------------ */
/* Building the window.                                                */

buildWindow:
   call TkWm 'title', '.', 'Draw'
   call TkFontCreate 'boldFont', '-weight', 'bold'

   /* The File menu. */
   call TkMenu '.menu', '-tearoff', 0
   call TkMenu '.menu.file', '-tearoff', 0
   call TkAdd '.menu', 'cascade', '-label', 'File', '-menu', '.menu.file', '-underline', 0
   call TkAdd '.menu.file', 'command', '-label', 'Save as PostScript...', '-accelerator', 'Ctrl+S', '-rexx', 'save'
   call TkAdd '.menu.file', 'command', '-label', 'Clear', '-accelerator', 'Ctrl+N', '-rexx', 'clear'
   call TkAdd '.menu.file', 'separator'
   call TkAdd '.menu.file', 'command', '-label', 'Quit', '-accelerator', 'Ctrl+Q', '-rexx', 'Quit'
   call TkConfig '.', '-menu', '.menu'
   call TkBind '.', '<Control-s>', '*save'
   call TkBind '.', '<Control-n>', '*clear'
   call TkBind '.', '<Control-q>', '*Quit'
   call TkWm 'protocol', '.', 'WM_DELETE_WINDOW', 'setDolvan Quit'   /* ask before closing */

   /* The tools, one button each; the Tcl variable "tool" holds the chosen one. */
   call TkFrame '.tools', '-padx', 10, '-pady', 8
   call TkLabel '.tools.toolTitle', '-text', 'Tool', '-font', 'boldFont'
   call TkGrid '.tools.toolTitle', '-columnspan', 4, '-sticky', 'w'
   do i = 1 to words(tools)
      name = word(tools, i)
      call TkRadioButton '.tools.t'i, '-text', translate(left(name, 1)) || substr(name, 2),,
         '-variable', 'tool', '-value', name, '-indicatoron', 0, '-selectcolor', '#cfe0f5',,
         '-anchor', 'w', '-padx', 8, '-pady', 2, '-rexx', 'tool'
      call TkGrid '.tools.t'i, '-columnspan', 4, '-sticky', 'ew', '-pady', 1
   end
   call TkVar 'tool', 'line'

   /* The colours: swatches, another colour through the colour dialog, and
      the current colour. The Tcl variable "colour" holds it. */
   call TkLabel '.tools.colourTitle', '-text', 'Colour', '-font', 'boldFont'
   call TkGrid '.tools.colourTitle', '-columnspan', 4, '-sticky', 'w', '-pady', '10 0'
   swatches = '#000000 #7f7f7f #d62728 #ff7f0e #f1c40f #2ca02c #1f77b4 #ffffff'
   row = ''
   do i = 1 to words(swatches)
      hex = word(swatches, i)
      call TkRadioButton '.tools.s'i, '-variable', 'colour', '-value', hex, '-indicatoron', 0,,
         '-background', hex, '-activebackground', hex, '-selectcolor', hex,,
         '-width', 2, '-offrelief', 'raised', '-bd', 2, '-rexx', 'colour'
      row = row '.tools.s'i
      if i // 4 = 0 then do
         call TkGrid row, '-padx', 1, '-pady', 1, '-sticky', 'ew'
         row = ''
      end
   end
   call TkVar 'colour', '#000000'
   call TkFrame '.tools.current', '-background', '#000000', '-height', 18, '-relief', 'sunken', '-bd', 1
   call TkButton '.tools.more', '-text', 'More...', '-rexx', 'moreColour', '-pady', 1
   row = gridRows('.tools')                              /* side by side under the swatches */
   call TkGrid '.tools.current', '-row', row, '-column', 0, '-columnspan', 2, '-sticky', 'ew', '-padx', 1, '-pady', 4
   call TkGrid '.tools.more', '-row', row, '-column', 2, '-columnspan', 2, '-sticky', 'ew', '-padx', 1, '-pady', 4

   /* Line width, filling, and the text that the Text tool places. */
   call TkLabel '.tools.widthTitle', '-text', 'Line width', '-font', 'boldFont'
   call TkScale '.tools.width', '-from', 1, '-to', 12, '-orient', 'horizontal', '-showvalue', 1, '-length', 110
   call TkSet '.tools.width', 2
   call TkCheckButton '.tools.fill', '-text', 'Fill shapes', '-variable', 'filled'
   call TkLabel '.tools.textTitle', '-text', 'Text', '-font', 'boldFont'
   call TkEntry '.tools.text', '-width', 14
   call TkInsert '.tools.text', 0, 'Hello'
   call TkGrid '.tools.widthTitle', '-columnspan', 4, '-sticky', 'w', '-pady', '10 0'
   call TkGrid '.tools.width', '-columnspan', 4, '-sticky', 'ew'
   call TkGrid '.tools.fill', '-columnspan', 4, '-sticky', 'w', '-pady', '6 0'
   call TkGrid '.tools.textTitle', '-columnspan', 4, '-sticky', 'w', '-pady', '10 0'
   call TkGrid '.tools.text', '-columnspan', 4, '-sticky', 'ew'

   /* The canvas and its mouse bindings: each queues a command with x and y. */
   call TkCanvas c, '-width', 640, '-height', 420, '-background', 'white', '-relief', 'sunken', '-bd', 1
   call TkBind c, '<ButtonPress-1>', '*press %x %y'
   call TkBind c, '<B1-Motion>', '*drag %x %y'
   call TkBind c, '<ButtonRelease-1>', '*release %x %y'
   call TkBind c, '<Motion>', '*pointer %x %y'

   /* The status line: a hint or what happened, and the pointer position. */
   call TkFrame '.bar'
   call TkLabel '.bar.status', '-anchor', 'w', '-padx', 6, '-pady', 2
   call TkLabel '.bar.where', '-anchor', 'e', '-padx', 6, '-pady', 2, '-width', 10
   call TkPack '.bar.where', '-side', 'right'
   call TkPack '.bar.status', '-side', 'left', '-fill', 'x', '-expand', 1

   call TkGrid '.tools', '-row', 0, '-column', 0, '-sticky', 'n'
   call TkGrid c, '-row', 0, '-column', 1, '-sticky', 'nsew', '-padx', '0 8', '-pady', 8
   call TkGrid '.bar', '-row', 1, '-column', 0, '-columnspan', 2, '-sticky', 'ew'
   call TkGridColumnConfig '.', 1, '-weight', 1
   call TkGridRowConfig '.', 0, '-weight', 1
   return

/* The number of rows in use in a grid. */
gridRows: procedure
   parse value TkGridSize(arg(1)) with . rows
   return rows

/* ------------------------------------------------------------------ */
/* Choosing.                                                           */

/* A tool button was pressed (or the program starts: "quietly"). */
tool:
   chosen = TkVar('tool')
   select
      when chosen == 'move' then do; cursor = 'fleur'; hint = 'Drag an item to move it.'; end
      when chosen == 'delete' then do; cursor = 'X_cursor'; hint = 'Click an item to delete it.'; end
      when chosen == 'text' then do; cursor = 'xterm'; hint = 'Click where the text from the Text field goes.'; end
      when chosen == 'freehand' then do; cursor = 'pencil'; hint = 'Drag to draw freely.'; end
      otherwise cursor = 'crosshair'; hint = 'Drag to draw a' chosen'.'
   end
   call TkConfig c, '-cursor', cursor
   call status hint
   if arg(1) \== 'quietly' then say 'tool' chosen
   return

/* A colour swatch was pressed. */
colour:
   call TkConfig '.tools.current', '-background', TkVar('colour')
   say 'colour' TkVar('colour')
   return

/* "More...": any colour, from the colour dialog. */
moreColour:
   picked = TkChooseColor('-initialcolor', TkVar('colour'), '-title', 'Choose a colour', '-parent', '.')
   if picked == '' then return                           /* cancelled */
   call TkVar 'colour', picked
   call colour
   return

/* ------------------------------------------------------------------ */
/* The mouse on the canvas.                                            */

press:
   parse arg x y
   action = TkVar('tool')
   colourNow = TkVar('colour')
   width = TkGet('.tools.width')
   startX = x; startY = y; lastX = x; lastY = y
   drawing = ''
   select
      when action == 'line' | action == 'freehand' then do
         drawing = TkCanvasLine(c, x, y, x, y, '-fill', colourNow, '-width', width,,
            '-capstyle', 'round', '-joinstyle', 'round', '-tags', 'shape')
         kind.drawing = action
         points = 1
      end
      when action == 'rectangle' | action == 'oval' then do
         fill = ''
         if TkVar('filled') == 1 then fill = colourNow
         if action == 'rectangle' then
            drawing = TkCanvasRectangle(c, x, y, x, y, '-outline', colourNow, '-width', width, '-fill', fill, '-tags', 'shape')
         else
            drawing = TkCanvasOval(c, x, y, x, y, '-outline', colourNow, '-width', width, '-fill', fill, '-tags', 'shape')
         kind.drawing = action
      end
      when action == 'text' then do
         text = TkGet('.tools.text')
         if text = '' then do
            call status 'Type the text into the Text field first.'
            return
         end
         id = TkCanvasText(c, x, y, '-text', text, '-fill', colourNow, '-anchor', 'w',,
            '-font', 'Helvetica 18', '-tags', 'shape')
         kind.id = 'text'
         say 'placed text "'text'" at' x y
         changed = 1
         call status 'Text placed.' itemCount()
      end
      when action == 'move' | action == 'delete' then do
         id = itemAt(x, y)
         if id == '' then do
            call status 'Nothing there: point at the line or edge of an item.'
            return
         end
         if action == 'move' then drawing = id
         else do
            call TkCanvasDelete c, id
            say 'deleted' kind.id
            changed = 1
            call status 'Deleted the' kind.id'.' itemCount()
         end
      end
      otherwise nop
   end
   return

drag:
   parse arg x y
   if drawing == '' then return
   select
      when action == 'freehand' then do
         if points = 1 then call TkCanvasCoords c, drawing, startX, startY, x, y
         else   /* Tcl appends the point itself, so a long stroke never passes through REXX */
            call TkTcl c 'coords' drawing '[concat [' c 'coords' drawing ']' x y ']'
         points = points + 1
      end
      when action == 'move' then do
         call TkCall c, 'move', drawing, x - lastX, y - lastY
         call status 'Moving the' kind.drawing 'by' x - startX y - startY
      end
      otherwise
         call TkCanvasCoords c, drawing, startX, startY, x, y
         call status 'From' startX startY 'to' x y
   end
   lastX = x; lastY = y
   return

release:
   parse arg x y
   if drawing == '' then return
   if x \= lastX | y \= lastY then call drag x y
   select
      when action == 'move' then do
         if x \= startX | y \= startY then say 'moved' kind.drawing 'by' x - startX y - startY
         call status 'Moved the' kind.drawing'.' itemCount()
      end
      when abs(x - startX) < 3 & abs(y - startY) < 3 & action \== 'freehand' then do
         call TkCanvasDelete c, drawing                  /* a click, not a drag */
         call status 'Drag with the button held down to draw.'
      end
      when action == 'freehand' then do
         say 'drew freehand with' points 'points'
         call status 'Drew a freehand line.' itemCount()
      end
      otherwise
         say 'drew' action startX startY x y
         call status 'Drew a' action'.' itemCount()
   end
   if TkCanvasType(c, drawing) \== '' then changed = 1   /* still there: something was drawn or moved */
   drawing = ''
   return

/* The pointer moved over the canvas: its position in the corner. */
pointer:
   parse arg x y
   call TkConfig '.bar.where', '-text', x', 'y
   return

/* The topmost drawn item within a few pixels of x y, or an empty text. */
itemAt: procedure expose c
   parse arg x, y
   found = TkCanvasFind(c, 'overlapping', x - 3, y - 3, x + 3, y + 3)
   return word(found, words(found))

/* "n items." for the status line, and the plain count with its noun. */
itemCount: procedure expose c
   return items(words(TkCanvasFind(c, 'withtag', 'shape')))'.'

items: procedure
   if arg(1) = 1 then return '1 item'
   return arg(1) 'items'

/* ------------------------------------------------------------------ */
/* The File menu.                                                      */

save:
   target = file
   if target == '' then do
      call TkSetFileType 'clear'
      call TkSetFileType 'PostScript', '.ps', '.eps'
      call TkSetFileType 'All files', '*'
      target = TkGetSaveFile('-title', 'Save the drawing as PostScript', '-parent', '.',,
         '-defaultextension', '.ps', '-initialfile', 'drawing.ps')
      if target == '' then return                        /* cancelled */
   end
   if TkCanvasPostscript(c, '-file', target, '-colormode', 'color') == -1 then do
      problem = TkError()                                /* read it before the next call clears it */
      call status 'Could not save:' problem
      say 'save failed:' problem
      return
   end
   n = words(TkCanvasFind(c, 'withtag', 'shape'))
   say 'saved' items(n) 'to' target
   changed = 0
   call status 'Saved' items(n) 'to' target'.'
   return

clear:
   n = words(TkCanvasFind(c, 'withtag', 'shape'))
   if n = 0 then return
   answer = TkMessageBox('-parent', '.', '-title', 'Clear', '-icon', 'question', '-type', 'okcancel',,
      '-message', 'Remove' items(n) 'from the drawing?')
   if answer \== 'ok' then return
   call TkCanvasDelete c, 'all'
   changed = 0
   say 'cleared' items(n)
   call status 'Cleared.' itemCount()
   return

/* Quit from the menu, Ctrl+Q or the window's close button; the question comes
   only while the window is still there and the drawing has unsaved changes. */
Quit:
   if changed & TkWinfo('exists', '.') == 1 then do
      answer = TkMessageBox('-parent', '.', '-title', 'Quit', '-icon', 'warning', '-type', 'yesno',,
         '-message', 'The drawing has changes that are not saved. Quit anyway?')
      if answer \== 'yes' then do
         say 'quit cancelled: unsaved changes'
         return
      end
   end
   say 'closed'
   exit 0

status: procedure
   call TkConfig '.bar.status', '-text', arg(1)
   return

/* ------------------------------------------------------------------ */
/* Auto mode: one step per timer, with the mouse events a user makes.  */

auto:
   parse arg step
   select
      when step = 1 then do                              /* a filled red rectangle */
         call pick 'rectangle', '#d62728'
         call invoke '.tools.fill'
         call mouseDrag 40 40, 220 150
      end
      when step = 2 then do                              /* a blue oval outline, 4 wide */
         call invoke '.tools.fill'
         call TkSet '.tools.width', 4
         call pick 'oval', '#1f77b4'
         call mouseDrag 260 50, 420 170
      end
      when step = 3 then do                              /* a thick green line */
         call TkSet '.tools.width', 8
         call pick 'line', '#2ca02c'
         call mouseDrag 50 260, 430 210
      end
      when step = 4 then do                              /* a freehand wave */
         call TkSet '.tools.width', 3
         call pick 'freehand', '#000000'
         wave = '0 12 20 22 18 8 -4 -15 -21 -20 -13 -2 10 19 22 17 6 -6 -16 -21'
         path = ''
         do i = 1 to words(wave)
            path = path 30 * i 360 + word(wave, i)
         end
         call mouseStroke path
      end
      when step = 5 then do                              /* a colour from the dialog, then text */
         entry = '.__tk__color.top.sel.ent'              /* the dialog's Selection field */
         call answer '.__tk__color', entry 'delete 0 end;' entry 'insert 0 #8e44ad;',
            'focus -force' entry'; update; event generate' entry '<Return>; .__tk__color.bot.ok invoke'
         call invoke '.tools.more'
      end
      when step = 6 then do
         call pick 'text'
         call TkDelete '.tools.text', 0, 'end'
         call TkInsert '.tools.text', 0, 'Hello from REXX'
         call mouseDrag 250 300, 250 300
      end
      when step = 7 then do                              /* move the oval by its left edge */
         call pick 'move'
         call mouseDrag 260 110, 320 170
      end
      when step = 8 then do                              /* delete the line */
         call pick 'delete'
         call mouseDrag 240 235, 240 235
      end
      when step = 9 then do                              /* Quit, and No in the question */
         call answer '.__tk__messagebox', '.__tk__messagebox.no invoke'
         call TkMenuInvoke '.menu.file', 3
      end
      when step = 10 then do                             /* Save as PostScript */
         call screenshot
         if file == '' then do                           /* Save in the dialog; Yes if it asks to replace */
            call answer '.__tk_filedialog', '.__tk_filedialog.contents.f2.ok invoke'
            call answer '.__tk_filedialog.__tk__messagebox', '.__tk_filedialog.__tk__messagebox.yes invoke'
         end
         call TkMenuInvoke '.menu.file', 0
      end
      when step = 11 then do                             /* Clear, and OK in the question */
         call answer '.__tk__messagebox', '.__tk__messagebox.ok invoke'
         call TkMenuInvoke '.menu.file', 1
      end
      otherwise call TkMenuInvoke '.menu.file', 3        /* Quit */
   end
   call TkAfter 300, 'auto' step + 1
   return

/* Chooses a tool by its button, and a colour by its swatch. */
pick: procedure expose tools swatches
   parse arg name, hex
   call invoke '.tools.t' || wordpos(name, tools)
   if hex \== '' then call invoke '.tools.s' || wordpos(hex, swatches)
   return

/* Runs the Tcl script (the program's own text) once the dialog window is shown. */
answer: procedure
   parse arg window, script
   call TkTcl 'whenShown' window '{' || script || '}'
   return

/* Presses a button, as a click on it does. */
invoke: procedure
   call TkCall arg(1), 'invoke'
   return

/* Button 1 down at the first point, moved in a few steps, up at the second. */
mouseDrag: procedure expose c
   parse arg x1 y1, x2 y2
   path = x1 y1
   do i = 1 to 4
      path = path (x1 + (x2 - x1) * i % 4) (y1 + (y2 - y1) * i % 4)
   end
   call mouseStroke path
   return

/* Button 1 down at the first point of a list of x y pairs, through the rest, up at the last. */
mouseStroke: procedure expose c
   parse arg x y rest
   call TkCall 'event', 'generate', c, '<ButtonPress-1>', '-x', x, '-y', y
   do while rest \= ''
      parse var rest x y rest
      call TkCall 'event', 'generate', c, '<Motion>', '-x', x, '-y', y, '-state', '0x100'   /* Button1Mask */
   end
   call TkCall 'event', 'generate', c, '<ButtonRelease-1>', '-x', x, '-y', y
   return

/* Saves a PNG of the window when DOLVAN_SHOT names a file. The menu bar is a
   window of its own (.#menu) above the main window, so the picture is cut
   from the screen: from the menu bar's top to the main window's bottom. */
screenshot: procedure
   shot = value('DOLVAN_SHOT', , 'ENVIRONMENT')
   if shot == '' then return
   call TkTcl 'update idletasks; after 200; update'
   top = TkWinfo('rooty', '.#menu')
   size = TkWinfo('width', '.') || 'x' || TkWinfo('rooty', '.') + TkWinfo('height', '.') - top
   call TkCall 'exec', 'import', '-window', 'root', '-crop', size || '+' || TkWinfo('rootx', '.') || '+' || top, shot
   return
