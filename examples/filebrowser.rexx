/* filebrowser.rexx: a small file browser.
   On the left, the folders as a tree. It is filled lazily: a folder's subfolders
   are read the first time it is opened (the tree queues its -opencommand with the
   node path). On the right, the files of the selected folder with their size and
   date, in a multi-column listbox. Above them, the folder shown: type another
   folder there (absolute, or relative to the one shown) and press Return to go
   to it; Up goes to the parent of the tree's top folder. Below, a status line.

   Run:  dolvan examples/filebrowser.rexx [folder]
         dolvan examples/filebrowser.rexx auto [folder]
   Without a folder it starts in the current one. With the word "auto" it
   browses by itself: it selects and opens folders with the keyboard, picks a
   file, types a folder name, goes up, prints what it listed and ends. When the
   environment variable DOLVAN_SHOT names a file, it saves a picture of its
   window there on the way.

   File names may hold blanks, quotes, braces, brackets, dollar signs, emoji or
   bytes that are not UTF-8 (the C locale counts as UTF-8). They are
   read from Tcl into REXX with TkTcl, and go back to Tcl only as values: tree
   node paths, option values, or elements of the Tcl array "shared" set with
   TkVar, which Tcl code then reads as $shared(...). They are never made part of
   the text of a Tcl command.
   Hidden files and folders (names beginning with a dot) are not shown. */
numeric digits 18                          /* file sizes beyond 999 MB stay exact */
parse arg first rest
auto = (first == 'auto')
if auto then folder = strip(rest)
else folder = strip(first rest)

/* A note on TKRC: a call writes it only when the status changes (-1 after a failed
   Tcl command, 0 on the next call), and into the scope of its caller. So a
   procedure that wants to know whether a call failed sets TKRC = 0 before it. */
globals = 'fb. loaded. fileBytes. fileDate.'   /* what the procedures share */
fb.tree = '.pane.left.tree'                /* the widgets the program talks to */
fb.list = '.pane.right.list'
fb.entry = '.top.path'
fb.up = '.top.up'
call buildWindow
loaded. = 0                                /* loaded.node: its subfolders were read */

if folder == '' then folder = TkTcl('pwd')
start = folderPath(folder, TkTcl('pwd'))
if start == '' then do
   call lineout 'stderr', 'filebrowser: not a folder:' folder
   exit 1
end
call goTo start

if auto then do
   fb.step = 0
   call TkAfter 500, 'step'
end

/* The first word of each item names the action. The handlers read what else they
   need from Tcl (the item's words from its copy $dolvan, the tree's selection),
   so no file name is ever interpreted as REXX. */
actions = 'OPENED SELECTED PICKED GO UP STEP QUIT'
do forever
   parse value TkWait() with action .
   if wordpos(translate(action), actions) > 0 then interpret 'call' action
end

/* ---------------------------------------------------------------------------
   User actions, one label each. */

/* The tree opened a folder (indicator, Right or Return key): the first time,
   its placeholder child makes way for the real subfolders. */
opened: procedure expose (globals)
   node = TkTcl('lindex $dolvan 1')
   if \loaded.node then do
      call TkTreeDNode fb.tree, node'/...'
      call readSubfolders node
   end
   say 'opened' realPath(node)
   return

/* The user selected a folder in the tree. */
selected: procedure expose (globals)
   call showFolder realPath(TkTreeGetSelection(fb.tree))
   return

/* The selection of the file list changed: tell about the file picked. */
picked: procedure expose (globals)
   row = TkCurSelection(fb.list)
   if row == '' then return                /* emptied when a folder is listed */
   name = TkTcl('lindex [' || fb.list 'get' row || '] 0')
   call status name':' fileBytes.row 'bytes, modified' fileDate.row
   say 'picked' name
   return

/* Return in the folder entry: go to the folder typed there. */
go: procedure expose (globals)
   typed = TkGet(fb.entry)
   folder = folderPath(typed, fb.shown)
   if folder == '' then do
      call TkTcl 'bell'
      call status 'Not a folder:' typed
      say 'not a folder:' typed
      return
   end
   say 'typed' typed
   call goTo folder
   return

/* The Up button: the parent of the top folder becomes the top. */
up: procedure expose (globals)
   if fb.top == '/' then return
   parent = left(fb.top, lastpos('/', fb.top) - 1)
   if parent == '' then parent = '/'
   say 'up to' parent
   call goTo parent
   return

/* The main window was closed. */
quit:
   say 'window closed'
   exit 0

/* Auto mode: one user action per step, a step every 300 ms. Key presses go to
   the tree as the keyboard would send them. */
step: procedure expose (globals)
   fb.step = fb.step + 1
   select
      when fb.step = 1 then call key 'End'          /* the last top-level folder */
      when fb.step = 2 then call key 'Right'        /* open it */
      when fb.step = 3 then call key 'Down'         /* its first subfolder */
      when fb.step = 4 then call key 'Left'         /* back to the parent */
      when fb.step = 5 then call TkSelection fb.list, 'set', 'end'   /* pick the last file */
      when fb.step = 6 then call screenshot
      when fb.step = 7 then call key 'Home'         /* the first top-level folder */
      when fb.step = 8 then call typeText 'no such folder'
      when fb.step = 9 then call typeFirstSubfolder
      when fb.step = 10 then call TkCall fb.up, 'invoke'
      otherwise
         call TkTcl 'destroy .'                     /* as if the user closed the window */
         return
   end
   call TkAfter 300, 'step'
   return

/* A key pressed in the tree. */
key: procedure expose (globals)
   call TkFocus '-force', fb.tree                 /* keys reach a window only with the focus */
   call TkEvent 'generate', fb.tree, '<Key-'arg(1)'>'
   return

/* Types a text into the folder entry, replacing what it shows, and presses Return. */
typeText: procedure expose (globals)
   call TkFocus '-force', fb.entry
   call TkDelete fb.entry, 0, 'end'
   call TkInsert fb.entry, 'end', arg(1)
   call TkEvent 'generate', fb.entry, '<Return>'
   return

/* Types the name of the shown folder's first subfolder, if it has one. */
typeFirstSubfolder: procedure expose (globals)
   call TkVar 'shared(dir)', fb.shown
   if TkTcl('llength [set shared(dirs) [browser::subfolders $shared(dir)]]') > 0 then
      call typeText TkTcl('lindex $shared(dirs) 0')
   return

/* Saves a picture of the window in the file that DOLVAN_SHOT names. */
screenshot: procedure
   file = value('DOLVAN_SHOT', , 'ENVIRONMENT')
   if file == '' then return
   call TkVar 'shared(shot)', file
   TKRC = 0
   call TkTcl 'update; exec import -window [winfo id .] [file normalize $shared(shot)]'
   if TKRC \= 0 then call lineout 'stderr', 'filebrowser: no screenshot:' tclMessage()
   return

/* ---------------------------------------------------------------------------
   The tree and the file list. */

/* Makes folder the top of a new tree, opens it and lists its files. The tree's
   node paths are the real paths without the top folder's parent (fb.base), so
   the top folder is the node "/name". For the file system's root the tree's
   own root stands for it: its subfolders are the top-level nodes. */
goTo: procedure expose (globals)
   parse arg folder
   fb.top = folder
   drop loaded.
   loaded. = 0
   call newTree
   if folder == '/' then do
      fb.base = ''
      topNode = ''
      call TkCall fb.up, 'state', 'disabled'
   end
   else do
      cut = lastpos('/', folder)
      fb.base = left(folder, cut - 1)
      topNode = substr(folder, cut)
      call TkTreeAddNode fb.tree, topNode, '-image', 'folderIcon'
      call TkCall fb.up, 'state', '!disabled'
   end
   call readSubfolders topNode
   call TkWm 'title', '.', 'Files in' folder
   if topNode \== '' then do
      call TkTreeOpen fb.tree, topNode
      call TkTreeSetSelection fb.tree, topNode
   end
   call showFolder folder
   call TkFocus fb.tree
   return

/* A fresh, empty tree in the left pane. */
newTree: procedure expose (globals)
   if TkWinfo('exists', fb.tree) then call TkTreeDNode fb.tree, '/'
   call TkTree fb.tree, '-opencommand', 'opened', '-width', 240, '-height', 380,,
      '-yscrollcommand', '.pane.left.sb set', '-xscrollcommand', '.pane.left.hsb set'
   call TkBind fb.tree, '<<TreeSelect>>', '*selected'
   call TkGrid fb.tree, '-row', 0, '-column', 0, '-sticky', 'nsew'
   return

/* Adds the subfolders of a node to the tree. A subfolder that has subfolders
   of its own gets the placeholder child "..." (no real folder of that name is
   shown, it is hidden), so that the tree draws its open indicator. */
readSubfolders: procedure expose (globals)
   parse arg node
   loaded.node = 1
   call TkVar 'shared(dir)', realPath(node)
   TKRC = 0
   count = TkTcl('llength [set shared(dirs) [browser::subfolders $shared(dir)]]')
   if TKRC \= 0 then do
      call status 'Cannot read' realPath(node)':' reason()
      return
   end
   do i = 0 to count - 1
      child = node'/'TkTcl('lindex $shared(dirs)' i)
      call TkTreeAddNode fb.tree, child, '-image', 'folderIcon'
      call TkVar 'shared(dir)', realPath(child)
      if TkTcl('llength [browser::subfolders $shared(dir)]') > 0 then call TkTreeAddNode fb.tree, child'/...'
   end
   return

/* Lists the files of folder dir: name, size and date. */
showFolder: procedure expose (globals)
   parse arg dir
   fb.shown = dir
   call TkVar 'shared(path)', dir              /* the entry shows it */
   call TkDelete fb.list, 0, 'end'
   call TkVar 'shared(dir)', dir
   TKRC = 0
   files = TkTcl('llength [set shared(files) [browser::files $shared(dir)]]')
   if TKRC \= 0 then do
      call status 'Cannot read' dir':' reason()
      say 'cannot read' dir
      return
   end
   folders = TkTcl('llength [browser::subfolders $shared(dir)]')
   rows = ''
   total = 0
   do row = 0 to files - 1
      name = TkTcl('set shared(name) [lindex $shared(files)' row']')
      TKRC = 0
      facts = TkTcl('browser::facts $shared(dir) $shared(name)')
      if TKRC \= 0 then facts = '? ?'      /* gone since it was listed */
      parse var facts bytes date
      fileBytes.row = bytes
      fileDate.row = date
      if datatype(bytes, 'W') then total = total + bytes
      size = humanSize(bytes)
      call TkVar 'shared(size)', size
      call TkVar 'shared(date)', date
      call TkTcl fb.list 'insert end [list $shared(name) $shared(size) $shared(date)]'
      rows = rows || '0a'x || '  'name '|' size '|' date
   end
   summary = plural(files, 'file')
   if files > 0 then summary = summary '('humanSize(total)')'
   summary = summary',' plural(folders, 'folder')
   call status summary
   say 'listed' dir':' summary || rows
   return

/* ---------------------------------------------------------------------------
   Helpers. */

/* The real path of a tree node. */
realPath: procedure expose (globals)
   path = fb.base || arg(1)
   if path == '' then return '/'
   return path

/* The absolute path of a folder typed or given as argument (relative paths start
   from the folder from), or '' when it is not a folder. */
folderPath: procedure
   parse arg typed, from
   call TkVar 'shared(typed)', typed
   call TkVar 'shared(from)', from
   TKRC = 0
   path = TkTcl('browser::absolute $shared(typed) $shared(from)')
   if TKRC \= 0 then return ''
   call TkVar 'shared(typed)', path
   if TkTcl('file isdirectory $shared(typed)') \== 1 then return ''
   return path

humanSize: procedure
   parse arg bytes
   if \datatype(bytes, 'W') then return '?'
   if bytes < 1024 then return bytes 'B'
   units = 'KB MB GB TB'
   do i = 1 to words(units)
      bytes = bytes / 1024
      if bytes < 1024 | i = words(units) then leave
   end
   return format(bytes, , 1) word(units, i)

plural: procedure
   parse arg n, noun
   if n = 0 then return 'no' noun's'
   if n = 1 then return n noun
   return n noun's'

/* The Tcl message of the call that failed last, without the "Dolvan:-1: Tcl Line: n: " before it. */
tclMessage: procedure
   parse value TkError() with 'Tcl Line:' . ': ' message
   return message

/* Why a folder could not be read: the end of Tcl's message ("permission denied"). */
reason: procedure
   message = tclMessage()
   colon = lastpos(': ', message)
   if colon > 0 then message = substr(message, colon + 2)
   return message

/* Shows a text in the status line. */
status: procedure
   call TkVar 'shared(status)', arg(1)
   return

/* ---------------------------------------------------------------------------
   The window. */
buildWindow: procedure expose (globals)
   /* Tcl helpers: the names of the subfolders and of the files of a folder,
      sorted, hidden ones left out; a file's size and date ("bytes yyyy-mm-dd
      hh:mm"); a typed path made absolute. Paths are joined with "/", not with
      file join, which would take a name beginning with "~" for a home folder. */
   call TkTcl 'namespace eval browser {}'
   call TkTcl 'proc browser::subfolders {dir} {lsort -dictionary [glob -nocomplain -types d -tails -directory $dir *]}'
   call TkTcl 'proc browser::files {dir} {lsort -dictionary [glob -nocomplain -types f -tails -directory $dir *]}'
   call TkTcl 'proc browser::facts {dir name} {set path [string trimright $dir /]/$name;',
              'return "[file size $path] [clock format [file mtime $path] -format {%Y-%m-%d %H:%M}]"}'
   call TkTcl 'proc browser::absolute {typed from} {if {[file pathtype $typed] eq "relative"}',
              '{set typed [string trimright $from /]/$typed}; file normalize $typed}'
   call TkImagePhoto 'folderIcon', '-width', 16, '-height', 16
   call TkCall 'folderIcon', 'put', '#c8952c', '-to', 1, 2, 7, 4
   call TkCall 'folderIcon', 'put', '#e8b64c', '-to', 1, 4, 15, 14
   call TkCall 'folderIcon', 'put', '#f4cc6c', '-to', 2, 6, 14, 13

   call TkWm 'minsize', '.', 520, 300
   call TkWm 'geometry', '.', '900x540'
   call TkCall 'ttk::frame', '.top', '-padding', '8 8 8 4'
   call TkCall 'ttk::button', '.top.up', '-text', 'Up', '-width', 5, '-rexx', 'up'
   call TkCall 'ttk::label', '.top.label', '-text', 'Folder:'
   call TkCall 'ttk::entry', fb.entry, '-textvariable', 'shared(path)'
   call TkBind fb.entry, '<Return>', '*go'
   call TkGrid '.top.up', '.top.label', fb.entry, '-padx', 4, '-sticky', 'ew'
   call TkGridColumnConfig '.top', 2, '-weight', 1

   call TkCall 'ttk::panedwindow', '.pane', '-orient', 'horizontal'
   /* left: the tree with its scroll bars (the tree itself is made by newTree) */
   call TkFrame '.pane.left', '-borderwidth', 1, '-relief', 'sunken'
   call TkCall 'ttk::scrollbar', '.pane.left.sb', '-orient', 'vertical', '-command', fb.tree 'yview'
   call TkCall 'ttk::scrollbar', '.pane.left.hsb', '-orient', 'horizontal', '-command', fb.tree 'xview'
   call TkGrid '.pane.left.sb', '-row', 0, '-column', 1, '-sticky', 'ns'
   call TkGrid '.pane.left.hsb', '-row', 1, '-column', 0, '-sticky', 'ew'
   call TkGridColumnConfig '.pane.left', 0, '-weight', 1
   call TkGridRowConfig '.pane.left', 0, '-weight', 1
   /* right: the files */
   call TkFrame '.pane.right', '-borderwidth', 1, '-relief', 'sunken'
   call TkMCListbox fb.list, '-width', 60, '-height', 20, '-selectmode', 'browse',,
      '-exportselection', 0, '-fillcolumn', 'name', '-borderwidth', 0, '-background', 'white',,
      '-labelanchor', 'w', '-labelborderwidth', 1, '-yscrollcommand', '.pane.right.sb set',,
      '-selectcommand', 'setDolvan picked'
   call TkMCListboxColumnAdd fb.list, 'name', '-label', 'Name', '-width', 30
   call TkMCListboxColumnAdd fb.list, 'size', '-label', 'Size', '-width', 10
   call TkMCListboxColumnAdd fb.list, 'date', '-label', 'Modified', '-width', 17
   call TkCall 'ttk::scrollbar', '.pane.right.sb', '-orient', 'vertical', '-command', fb.list 'yview'
   call TkPack '.pane.right.sb', '-side', 'right', '-fill', 'y'
   call TkPack fb.list, '-side', 'left', '-fill', 'both', '-expand', 1
   call TkCall '.pane', 'add', '.pane.left', '-weight', 1
   call TkCall '.pane', 'add', '.pane.right', '-weight', 3

   call TkCall 'ttk::label', '.status', '-textvariable', 'shared(status)', '-anchor', 'w',,
      '-padding', '10 3'
   call TkPack '.top', '-side', 'top', '-fill', 'x'
   call TkPack '.status', '-side', 'bottom', '-fill', 'x'
   call TkPack '.pane', '-side', 'top', '-fill', 'both', '-expand', 1, '-padx', 8, '-pady', 4
   return
