/* logviewer.rexx: a viewer for a folder of log files.
   On the left, the folder as a tree; selecting a file shows it on the right,
   in a notebook of two pages. "Lines" shows the file's lines, coloured by
   severity, with a search entry: Return or Find highlights every match (the
   text widget searches itself, ignoring case). "Chart" draws a bar chart of
   the lines per severity (ERROR, WARN, INFO).

   Run:  dolvan examples/logviewer.rexx [folder]
         dolvan examples/logviewer.rexx auto [folder]
   Without a folder it shows the current one. With the word "auto" it writes
   a few sample logs into the folder (made if missing; "logs" by default), then
   selects files with the mouse and the keyboard, searches, turns to the chart,
   prints what it saw and ends. It saves a PNG of its window when DOLVAN_SHOT
   names a file. */
parse arg first rest
auto = (first == 'auto')
if auto then do
   folder = strip(rest)
   if folder == '' then folder = 'logs'
   call writeSamples folder
end
else folder = strip(first rest)
if folder == '' then folder = '.'
severities = 'ERROR WARN INFO'
colour.ERROR = '#d9534f'; colour.WARN = '#e8a33c'; colour.INFO = '#5b8bd0'
shown = ''                                 /* the file on the right */

call TkWm 'title', '.', 'Logs:' folder
call TkFrame '.left'
call TkTree '.left.tree', '-width', 200, '-height', 360, '-yscrollcommand', '.left.sb set'
call TkScrollBar '.left.sb', '-orient', 'vertical', '-command', '.left.tree yview'
call TkPack '.left.sb', '-side', 'right', '-fill', 'y'
call TkPack '.left.tree', '-side', 'left', '-fill', 'both', '-expand', 1
call TkBind '.left.tree', '<<TreeSelect>>', '*selected'

call TkNotebook '.nb', '-tabs', 'Lines Chart'
linesPage = TkNotebookFrame('.nb', 1)
call TkFrame linesPage'.bar'
call TkEntry linesPage'.bar.word', '-width', 24
call TkButton linesPage'.bar.find', '-text', 'Find', '-rexx', 'find'
call TkLabel linesPage'.bar.hits', '-anchor', 'w'
call TkPack linesPage'.bar.word', linesPage'.bar.find', '-side', 'left', '-padx', '0 6'
call TkPack linesPage'.bar.hits', '-side', 'left', '-fill', 'x', '-expand', 1
call TkBind linesPage'.bar.word', '<Return>', '*find'
call TkText linesPage'.t', '-width', 64, '-height', 20, '-wrap', 'none', '-yscrollcommand', linesPage'.sb set'
call TkScrollBar linesPage'.sb', '-orient', 'vertical', '-command', linesPage'.t yview'
call TkPack linesPage'.bar', '-fill', 'x', '-pady', 6
call TkPack linesPage'.sb', '-side', 'right', '-fill', 'y'
call TkPack linesPage'.t', '-fill', 'both', '-expand', 1
do s = 1 to 3
   severity = word(severities, s)
   call TkTextTagConfig linesPage'.t', severity, '-foreground', colour.severity
end
call TkTextTagConfig linesPage'.t', 'hit', '-background', '#ffe066'
chartPage = TkNotebookFrame('.nb', 2)
call TkCanvas chartPage'.c', '-width', 420, '-height', 300, '-background', 'white'
call TkPack chartPage'.c', '-fill', 'both', '-expand', 1
call TkPack '.left', '-side', 'left', '-fill', 'y', '-padx', '8 4', '-pady', 8
call TkPack '.nb', '-side', 'left', '-fill', 'both', '-expand', 1, '-padx', '4 8', '-pady', 8

call addFolder '/'
if auto then call TkAfter 300, 'auto 1'
do forever
   interpret 'call' TkWait()
end

/* ---------------------------------------------------------------------------
   The tree: node /a/b is the file or folder a/b under the folder shown. */

/* Adds the files and subfolders of a node's folder, and theirs. */
addFolder: procedure expose folder
   parse arg node
   dir = fileOf(node)
   names = TkCall('lsort', '-dictionary', TkCall('glob', '-nocomplain', '-tails', '-directory', dir, '*'))
   do i = 1 to TkListItems(names, 'name.')
      child = strip(node, 'T', '/')'/'name.i
      call TkTreeAddNode '.left.tree', child
      if TkCall('file', 'isdirectory', fileOf(child)) then call addFolder child
   end
   return

fileOf: procedure expose folder
   if arg(1) == '/' then return folder
   return folder || arg(1)

/* The user selected a node: a file is shown, a folder is opened. */
selected:
   node = TkTreeGetSelection('.left.tree')
   file = fileOf(node)
   if TkCall('file', 'isdirectory', file) then call TkTreeOpen '.left.tree', node
   else call showFile file
   return

/* ---------------------------------------------------------------------------
   The right side. */

/* Reads a log into the text, counting its lines per severity. */
showFile:
   parse arg shown
   call TkDelete linesPage'.t', '1.0', 'end'
   count. = 0
   do while lines(shown) > 0
      line = linein(shown)
      severity = word(line, 3)
      if wordpos(severity, severities) = 0 then severity = ''
      count.severity = count.severity + 1
      call TkInsert linesPage'.t', 'end', line || '0a'x, severity
   end
   call stream shown, 'c', 'close'
   call TkConfig linesPage'.bar.hits', '-text', ''
   call drawChart
   call find
   return

/* Highlights every match of the search entry's word in the text. */
find:
   pattern = TkGet(linesPage'.bar.word')
   call TkCall linesPage'.t', 'tag', 'remove', 'hit', '1.0', 'end'
   if pattern == '' then return
   found = 0
   start = '1.0'
   do forever
      at = TkCall(linesPage'.t', 'search', '-nocase', '-count', 'length', '--', pattern, start, 'end')
      if at == '' then leave
      start = at '+' TkVar('length') 'chars'
      call TkCall linesPage'.t', 'tag', 'add', 'hit', at, start
      found = found + 1
   end
   if found > 0 then call TkSee linesPage'.t', word(TkCall(linesPage'.t', 'tag', 'nextrange', 'hit', '1.0'), 1)
   call TkConfig linesPage'.bar.hits', '-text', found word('matches match', (found = 1) + 1)
   return

/* A bar per severity, as high as its share of the most frequent one. */
drawChart:
   c = chartPage'.c'
   call TkCanvasDelete c, 'all'
   most = max(1, count.ERROR, count.WARN, count.INFO)
   call TkCanvasText c, 210, 20, '-text', 'Lines per severity', '-font', 'Helvetica 11 bold'
   call TkCanvasLine c, 40, 260, 400, 260
   do s = 1 to 3
      severity = word(severities, s)
      x = 60 + (s - 1) * 120
      top = 260 - 200 * count.severity % most
      call TkCanvasRectangle c, x, top, x + 80, 260, '-fill', colour.severity, '-outline', '', '-tags', 'bar' severity
      call TkCanvasText c, x + 40, top - 10, '-text', count.severity
      call TkCanvasText c, x + 40, 276, '-text', severity
   end
   return

Quit:
   exit 0

/* ---------------------------------------------------------------------------
   Auto mode. */

/* Writes a few logs, one of them in a subfolder and one with brackets in
   its name. */
writeSamples: procedure
   parse arg dir
   call TkCall 'file', 'mkdir', dir'/old'
   call sample dir'/app.log', 'INFO start', 'WARN disk 80% full', 'INFO user [admin] logged in',,
      'ERROR cannot open $HOME/db', 'INFO retry', 'ERROR disk full'
   call sample dir'/web [1].log', 'INFO GET /index.html', 'INFO GET /{id}', 'WARN slow answer', 'INFO GET /'
   call sample dir'/old/2026-12.log', 'INFO old start', 'ERROR old disk full'
   return

sample: procedure
   file = arg(1)
   call lineout file, , 1                  /* from the start: replaces the file */
   do i = 2 to arg()
      call lineout file, '2027-01-05 10:00:'right(i, 2, 0) arg(i)
   end
   call stream file, 'c', 'close'
   return

auto:
   parse arg step
   select
      when step = 1 then do                    /* the program selects a file */
         call TkTreeSetSelection '.left.tree', '/app.log'
         call TkTreeSee '.left.tree', '/app.log'
         call selected
         call report
         call pressKey '.left.tree', 'Down'    /* a user's key: the next node, a folder */
      end
      when step = 2 then do
         call report
         call pressKey '.left.tree', 'Down'    /* the folder's first file */
      end
      when step = 3 then do
         call report
         call TkInsert linesPage'.bar.word', 'end', 'disk'
         call pressKey linesPage'.bar.word', 'Return'
      end
      when step = 4 then do
         call report
         call TkTreeSetSelection '.left.tree', '/web [1].log'
         call TkTreeSee '.left.tree', '/web [1].log'
         call selected
         call TkDelete linesPage'.bar.word', 0, 'end'
         call TkInsert linesPage'.bar.word', 'end', '/{id'
         call TkCall linesPage'.bar.find', 'invoke'
      end
      when step = 5 then do
         call report
         call screenshot
         call TkNotebookRaise '.nb', 2
      end
      when step = 6 then do
         say 'chart page shown:' TkWinfo('ismapped', chartPage'.c')
         do s = 1 to 3
            severity = word(severities, s)
            parse value TkCanvasCoords(chartPage'.c', severity) with x1 y1 x2 y2
            say '  bar' severity': height' format(y2 - y1, , 0)
         end
      end
      otherwise call TkDestroy '.'
   end
   call TkAfter 200, 'auto' step + 1
   return

pressKey:
   call TkFocus '-force', arg(1)
   call TkEvent 'generate', arg(1), '<Key>', '-keysym', arg(2)
   return

/* Prints what the window shows: the node selected, the file, its line count
   and counts per severity, the matches of the search. */
report:
   parse value TkIndex(linesPage'.t', 'end - 1 chars') with n '.'
   say 'selected' TkTreeGetSelection('.left.tree')', showing' substr(shown, length(folder) + 1)':',
      n - 1 'lines, ERROR' count.ERROR 'WARN' count.WARN 'INFO' count.INFO
   say '  search' TkGet(linesPage'.bar.word')':' TkCget(linesPage'.bar.hits', '-text'),
      TkCall(linesPage'.t', 'tag', 'ranges', 'hit')
   return

screenshot: procedure
   file = value('DOLVAN_SHOT', , 'ENVIRONMENT')
   if file == '' then return
   call TkCall 'update'
   call TkCall 'exec', 'import', '-window', TkWinfo('id', '.'), file
   return
