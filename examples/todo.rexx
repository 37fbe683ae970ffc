/* todo.rexx: a to-do list.
   A multi-column listbox shows the items (task, priority, due date); a click
   on a column label sorts by that column, a second click reverses. The entries
   below take an item's fields: Add appends them as a new item, Change replaces
   the selected item, Delete removes it. File > Open and File > Save read and
   write a plain text file, one item per line, its fields separated by tabs.

   Run:  dolvan examples/todo.rexx
         dolvan examples/todo.rexx auto file.txt
   With the word "auto" it adds, changes and deletes items, sorts, saves to the
   file named after "auto" (instead of asking in the file dialog), opens it
   again, prints what it saw and ends. It saves a PNG of its window when
   DOLVAN_SHOT names a file. */
parse arg mode autoFile
autoFile = strip(autoFile)
tab = '09'x
items = 0                                  /* the items: task.i, prio.i, due.i */
rank. = 4; rank.High = 1; rank.Medium = 2; rank.Low = 3     /* tails in capitals: rank.HIGH */
sortedBy = ''; descending = 0

call TkWm 'title', '.', 'To-do'
call TkMenu '.mb', '-tearoff', 0
call TkMenu '.mb.file', '-tearoff', 0
call TkAdd '.mb', 'cascade', '-label', 'File', '-menu', '.mb.file'
call TkAdd '.mb.file', 'command', '-label', 'Open...', '-rexx', 'openFile'
call TkAdd '.mb.file', 'command', '-label', 'Save...', '-rexx', 'saveFile'
call TkAdd '.mb.file', 'separator'
call TkAdd '.mb.file', 'command', '-label', 'Quit', '-rexx', 'Quit'
call TkConfig '.', '-menu', '.mb'
call TkSetFileType 'To-do lists', '.txt'
call TkSetFileType 'All files', '*'

call TkMCListbox '.list', '-height', 8, '-width', 56, '-fillcolumn', 'task',,
   '-selectmode', 'browse', '-selectcommand', 'setDolvan picked'
columns = 'task prio due'
labels = 'Task Priority Due'
do c = 1 to 3
   call TkMCListboxColumnAdd '.list', word(columns, c), '-label', word(labels, c), '-width', word(32 10 12, c)
   call TkMCListboxLabelBind '.list', word(columns, c), '<ButtonRelease-1>', '*sortBy' word(columns, c)
end

/* The fields of one item, and the buttons. */
call TkFrame '.f', '-padx', 8, '-pady', 8
call TkLabel '.f.ltask', '-text', 'Task'
call TkEntry '.f.task', '-width', 32
call TkLabel '.f.lprio', '-text', 'Priority'
call TkCombobox '.f.prio', '-editable', 0, '-width', 8
call TkComboboxListInsert '.f.prio', 'end', 'High', 'Medium', 'Low'
call TkLabel '.f.ldue', '-text', 'Due'
call TkEntry '.f.due', '-width', 12
call TkGrid '.f.ltask', '.f.lprio', '.f.ldue', '-sticky', 'w'
call TkGrid '.f.task', '.f.prio', '.f.due', '-sticky', 'we', '-padx', '0 6'
call TkGridColumnConfig '.f', 0, '-weight', 1
call TkFrame '.b', '-padx', 8
call TkButton '.b.add', '-text', 'Add', '-width', 8, '-rexx', 'addItem'
call TkButton '.b.change', '-text', 'Change', '-width', 8, '-rexx', 'changeItem'
call TkButton '.b.delete', '-text', 'Delete', '-width', 8, '-rexx', 'deleteItem'
call TkLabel '.b.status', '-anchor', 'w'
call TkPack '.b.add', '.b.change', '.b.delete', '-side', 'left', '-padx', '0 6'
call TkPack '.b.status', '-side', 'left', '-fill', 'x', '-expand', 1
call TkPack '.list', '-fill', 'both', '-expand', 1, '-padx', 8, '-pady', '8 0'
call TkPack '.f', '-fill', 'x'
call TkPack '.b', '-fill', 'x', '-pady', '0 8'

if mode = 'auto' then call TkAfter 300, 'auto 1'
do forever
   interpret 'call' TkWait()
end

/* ---------------------------------------------------------------------------
   The items. order.k is the item shown in row k-1 of the table. */

newItem:
   items = items + 1
   parse arg task.items, prio.items, due.items
   order.items = items
   return

/* Empties the table and shows every item again, in order: the rows go in
   one call, from a stem. */
fillTable:
   call TkDelete '.list', 0, 'end'
   do k = 1 to items
      i = order.k
      rows.k = TkList(task.i, prio.i, due.i)
   end
   rows.0 = items
   call TkInsertStem '.list', 'end', 'rows.'
   call TkConfig '.b.status', '-text', items 'items'
   return

/* The item of the selected row, or 0 when none is selected. */
selectedItem:
   row = TkCurSelection('.list')
   if row == '' then return 0
   k = row + 1
   return order.k

/* A row was selected: its fields go into the entries. */
picked:
   i = selectedItem()
   if i = 0 then return
   call setFields task.i, prio.i, due.i
   return

setFields:
   call TkDelete '.f.task', 0, 'end'; call TkInsert '.f.task', 0, arg(1)
   call TkConfig '.f.prio', '-value', arg(2)
   call TkDelete '.f.due', 0, 'end'; call TkInsert '.f.due', 0, arg(3)
   return

/* The fields of the entries, checked: a task is needed, the priority is one
   of the three (Medium when empty). Sets task, prio and due; 0 when wrong. */
readFields:
   task = strip(TkGet('.f.task')); prio = TkGet('.f.prio'); due = strip(TkGet('.f.due'))
   if prio == '' then prio = 'Medium'
   if task == '' then do
      call TkConfig '.b.status', '-text', 'Please enter a task.'
      return 0
   end
   return 1

addItem:
   if \readFields() then return
   call newItem task, prio, due
   call fillTable
   call setFields '', '', ''
   return

changeItem:
   i = selectedItem()
   if i = 0 | \readFields() then return
   task.i = task; prio.i = prio; due.i = due
   call fillTable
   return

/* Removes the selected item: the later items move down by one. */
deleteItem:
   i = selectedItem()
   if i = 0 then return
   do j = i to items - 1
      n = j + 1
      task.j = task.n; prio.j = prio.n; due.j = due.n
   end
   items = items - 1
   do k = 1 to items
      order.k = k
   end
   sortedBy = ''
   call fillTable
   call setFields '', '', ''
   return

/* ---------------------------------------------------------------------------
   Sorting: a click on a column label. */

sortKey:
   parse arg column, i
   select
      when column = 'prio' then do
         p = translate(prio.i)
         return rank.p translate(task.i)
      end
      when column = 'due' then return due.i
      otherwise return translate(task.i)
   end

sortBy:
   parse arg column
   if column == sortedBy then do
      descending = \descending
      do k = 1 to items % 2
         m = items + 1 - k
         parse value order.k order.m with order.m order.k
      end
   end
   else do
      sortedBy = column; descending = 0
      do k = 2 to items
         moving = order.k; key = sortKey(column, moving)
         do j = k - 1 to 1 by -1 while sortKey(column, order.j) >> key
            m = j + 1; order.m = order.j
         end
         m = j + 1; order.m = moving
      end
   end
   call fillTable
   return

/* ---------------------------------------------------------------------------
   Files: one item per line, task, priority and due date separated by tabs. */

openFile:
   if mode = 'auto' then file = autoFile
   else file = TkGetOpenFile('-title', 'Open a to-do list')
   if file == '' then return
   if stream(file, 'c', 'open read') \= 'READY:' then do
      call TkConfig '.b.status', '-text', 'Cannot read' file
      return
   end
   items = 0
   do while lines(file) > 0
      parse value linein(file) with task (tab) prio (tab) due
      if task \== '' then call newItem task, prio, due
   end
   call stream file, 'c', 'close'
   sortedBy = ''
   call fillTable
   call TkWm 'title', '.', 'To-do:' file
   return

saveFile:
   if mode = 'auto' then file = autoFile
   else file = TkGetSaveFile('-title', 'Save the to-do list', '-initialfile', 'todo.txt')
   if file == '' then return
   if stream(file, 'c', 'open write replace') \= 'READY:' then do
      call TkConfig '.b.status', '-text', 'Cannot write' file
      return
   end
   do k = 1 to items
      i = order.k
      call lineout file, task.i || tab || prio.i || tab || due.i
   end
   call stream file, 'c', 'close'
   call TkConfig '.b.status', '-text', 'Saved' items 'items'
   return

Quit:
   exit 0

/* ---------------------------------------------------------------------------
   Auto mode: acts as a user would, one step per timer. */

auto:
   parse arg step
   select
      when step = 1 then do
         call type 'Write the manual', 'Medium', '2027-01-20'; call press '.b.add'
         call type 'Fix the {unmatched brace', 'High', '2027-01-05'; call press '.b.add'
         call type 'Pay $HOME [rent]', 'Low', '2027-01-01'; call press '.b.add'
         call type '', 'High', ''; call press '.b.add'
         say 'an empty task:' TkCget('.b.status', '-text')
         call type 'Answer mail', 'Low', '2027-01-09'; call press '.b.add'
         call show 'added'
      end
      when step = 2 then call clickLabel 'Due'
      when step = 3 then do
         call show 'sorted by due date'
         call clickLabel 'Priority'
      end
      when step = 4 then do
         call show 'sorted by priority'
         call clickLabel 'Priority'
      end
      when step = 5 then do
         call show 'reversed'
         call TkSelection '.list', 'set', 1     /* queues picked, as a click does */
         call settle
         say 'picked row 1:' TkGet('.f.task') '|' TkGet('.f.prio') '|' TkGet('.f.due')
         call type 'Write the manual, part 2', 'High', '2027-02-01'; call press '.b.change'
         call TkSelection '.list', 'set', 3; call settle
         call press '.b.delete'
         call show 'changed row 1, deleted row 3'
      end
      when step = 6 then do
         call TkMenuInvoke '.mb.file', 1; call settle      /* Save... */
         call TkMenuInvoke '.mb.file', 0; call settle      /* Open... */
         call show 'opened again'
         call screenshot
      end
      otherwise call TkDestroy '.'
   end
   call TkAfter 200, 'auto' step + 1
   return

type:
   call setFields arg(1), arg(2), arg(3)
   return

/* Clicks a button and handles what it queued. */
press:
   call TkCall arg(1), 'invoke'
   call settle
   return

/* Handles the items queued so far, as the main loop would. */
settle:
   do while TkVar('dolvancommandcount') > 0
      interpret 'call' TkWait()
   end
   return

/* Prints the table's rows as it holds them, read back cell by cell. */
show:
   say arg(1)':' TkCget('.b.status', '-text')
   do row = 0 to TkIndex('.list', 'end') - 1
      call TkListItems TkGet('.list', row), 'cell.'
      say '  ' cell.1 '|' cell.2 '|' cell.3
   end
   return

/* Presses and releases the mouse button on the column label showing text. */
clickLabel: procedure
   parse arg text
   labels = TkWinfo('children', '.list.header')
   do i = 1 to words(labels)
      label = word(labels, i)
      if TkCget(label, '-text') \== text then iterate
      x = TkWinfo('width', label) % 2
      call TkCall 'event', 'generate', label, '<ButtonPress-1>', '-x', x, '-y', 5
      call TkCall 'event', 'generate', label, '<ButtonRelease-1>', '-x', x, '-y', 5
   end
   return

screenshot: procedure
   file = value('DOLVAN_SHOT', , 'ENVIRONMENT')
   if file == '' then return
   call TkCall 'update'
   /* The menu bar lies above the main window: the picture is cut from the screen. */
   top = TkWinfo('rooty', '.#mb')
   size = TkWinfo('width', '.')'x'TkWinfo('rooty', '.') + TkWinfo('height', '.') - top
   call TkCall 'exec', 'import', '-window', 'root', '-crop', size'+'TkWinfo('rootx', '.')'+'top, file
   return
