/* sorttable.rexx: a table that sorts itself when a column header is clicked.
   A multi-column listbox shows tasks; a click on a column label queues
   "sortBy <column>", the program sorts its own copy of the rows and fills the
   table again. A second click on the same label reverses the order.
   Each row goes in as TkList(...), so a cell may hold blanks and braces.

   Run:   dolvan examples/recipes/sorttable.rexx
   With the word "auto" the program clicks the labels itself, prints the first
   row after each sort and ends; it saves a PNG of its window when DOLVAN_SHOT
   names a file. */
parse arg mode .

/* The rows: task, priority and days, kept in REXX. */
rows = 0
call addRow 'Write the manual', 'Medium', 5
call addRow 'Fix the {unmatched brace bug', 'High', 2
call addRow 'Release 2.1', 'High', 8
call addRow 'Answer mail', 'Low', 1
call addRow 'Tidy up [old] branches', 'Low', 3
rank.High = 1; rank.Medium = 2; rank.Low = 3       /* priorities sort by meaning, not by name */
sortedBy = ''; descending = 0

call TkWm 'title', '.', 'Tasks'
call TkMCListbox '.tasks', '-height', 6, '-width', 48, '-fillcolumn', 'task', '-selectmode', 'browse'
call TkMCListboxColumnAdd '.tasks', 'task', '-label', 'Task', '-width', 30
call TkMCListboxColumnAdd '.tasks', 'priority', '-label', 'Priority', '-width', 10
call TkMCListboxColumnAdd '.tasks', 'days', '-label', 'Days', '-width', 6
do c = 1 to 3
   column = word('task priority days', c)
   call TkMCListboxLabelBind '.tasks', column, '<ButtonRelease-1>', '*sortBy' column
end
call TkLabel '.hint', '-text', 'Click a column header to sort; click again to reverse.'
call TkPack '.tasks', '-fill', 'both', '-expand', 1, '-padx', 8, '-pady', 8
call TkPack '.hint', '-anchor', 'w', '-padx', 8, '-pady', '0 8'
call fillTable

if mode = 'auto' then call TkAfter 300, 'auto 1'
do forever
   interpret 'call' TkWait()
end

addRow:
   rows = rows + 1
   parse arg task.rows, priority.rows, days.rows
   order.rows = rows
   return

/* The sort key of row r for a column: numbers and ranks padded so that
   comparing the keys as strings gives the right order. */
sortKey: procedure expose task. priority. days. rank.
   parse arg column, r
   select
      when column = 'days' then return right(days.r, 6, 0)
      when column = 'priority' then do
         p = translate(priority.r)          /* rank.High = 1 set the element RANK.HIGH */
         return rank.p translate(task.r)
      end
      otherwise return translate(task.r)
   end

/* A click on a label: sort the row numbers in order. by the column (an
   insertion sort), or reverse them when it is the column already sorted. */
sortBy:
   parse arg column
   if column == sortedBy then do
      descending = \descending
      call reverseOrder
   end
   else do
      sortedBy = column; descending = 0
      do i = 2 to rows
         moving = order.i; key = sortKey(column, moving)
         do j = i - 1 to 1 by -1 while sortKey(column, order.j) >> key
            k = j + 1; order.k = order.j
         end
         k = j + 1; order.k = moving
      end
   end
   call fillTable
   first = TkGet('.tasks', 0)                 /* the row as the table holds it, a Tcl list */
   call TkListItems first, 'cell.'
   say 'sorted by' column word('up down', descending + 1)', first:' cell.1 '|' cell.2 '|' cell.3
   if column = 'priority' then do
      priorities = ''
      do i = 1 to rows
         r = order.i; priorities = priorities priority.r
      end
      say 'priorities in order:' strip(priorities)
   end
   return

reverseOrder:
   do i = 1 to rows % 2
      k = rows + 1 - i
      parse value order.i order.k with order.k order.i
   end
   return

fillTable:
   call TkDelete '.tasks', 0, 'end'
   do i = 1 to rows
      r = order.i
      call TkInsert '.tasks', 'end', TkList(task.r, priority.r, days.r)
   end
   return

Quit:
   exit 0

/* Auto mode: clicks on the labels as a user would. */
auto:
   parse arg step
   select
      when step = 1 then call clickLabel 'Days'
      when step = 2 then call clickLabel 'Days'
      when step = 3 then call clickLabel 'Priority'
      when step = 4 then call clickLabel 'Task'
      when step = 5 then call clickLabel 'Task'
      when step = 6 then call clickLabel 'Task'
      when step = 7 then call screenshot
      otherwise call TkDestroy '.'
   end
   call TkAfter 200, 'auto' step + 1
   return

/* Presses and releases the mouse button in the middle of the label that
   shows text (the labels are Tk labels in the listbox's header). */
clickLabel: procedure
   parse arg text
   labels = TkWinfo('children', '.tasks.header')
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
   call TkCall 'exec', 'import', '-window', TkWinfo('id', '.'), file
   return
