/* sorttable.rexx: a table that sorts itself when a column header is clicked.
   A multi-column listbox shows tasks; a click on a column label queues
   "sortBy <column>", and TkMCListboxSort sorts the rows by that column (a
   second click on the same label reverses the order); the label shows the
   order with an arrow. Each row goes in as TkList(...), so a cell may hold
   blanks and braces.

   Run:   dolvan examples/recipes/sorttable.rexx
   With the word "auto" the program clicks the labels itself, prints the first
   row after each sort and ends; it saves a PNG of its window when DOLVAN_SHOT
   names a file. */
parse arg mode .

call TkWm 'title', '.', 'Tasks'
call TkMCListbox '.tasks', '-height', 6, '-width', 48, '-fillcolumn', 'task', '-selectmode', 'browse'
call TkMCListboxColumnAdd '.tasks', 'task', '-label', 'Task', '-width', 30
call TkMCListboxColumnAdd '.tasks', 'priority', '-label', 'Priority', '-width', 10
call TkMCListboxColumnAdd '.tasks', 'days', '-label', 'Days', '-width', 6
call TkMCListboxColumnAdd '.tasks', 'rank', '-visible', 0    /* hidden: the priority's meaning, 1 High .. 3 Low */
/* A click queues the column, how its cells sort, and the column that holds
   the sort key when that is another one: High, Medium, Low sort by meaning. */
call TkMCListboxLabelBind '.tasks', 'task', '<ButtonRelease-1>', '*sortBy task dictionary'
call TkMCListboxLabelBind '.tasks', 'priority', '<ButtonRelease-1>', '*sortBy priority integer rank'
call TkMCListboxLabelBind '.tasks', 'days', '<ButtonRelease-1>', '*sortBy days integer'
rank.High = 1; rank.Medium = 2; rank.Low = 3

call TkLabel '.hint', '-text', 'Click a column header to sort; click again to reverse.'
call TkPack '.tasks', '-fill', 'both', '-expand', 1, '-padx', 8, '-pady', 8
call TkPack '.hint', '-anchor', 'w', '-padx', 8, '-pady', '0 8'
call addRow 'Write the manual', 'Medium', 5
call addRow 'Fix the {unmatched brace bug', 'High', 2
call addRow 'Release 2.1', 'High', 8
call addRow 'Answer mail', 'Low', 1
call addRow 'Tidy up [old] branches', 'Low', 3

if mode = 'auto' then call TkAfter 300, 'auto 1'
do forever
   interpret 'call' TkWait()
end

addRow: procedure expose rank.
   parse arg task, priority, days
   p = translate(priority)                           /* rank.High = 1 set the element RANK.HIGH */
   call TkInsert '.tasks', 'end', TkList(task, priority, days, rank.p)
   return

/* A click on a label: increasing, or decreasing when the column is sorted
   increasing already. A column sorted by a hidden one shows the arrow itself. */
sortBy:
   parse arg column kind key
   if key == '' then key = column
   order = word('decreasing increasing', (TkMCListboxColumnCget('.tasks', column, '-sortorder') \= 'increasing') + 1)
   call TkMCListboxSort '.tasks', key, order, kind
   if key \== column then call TkMCListboxColumnConfig '.tasks', column, '-sortorder', order
   first = TkGet('.tasks', 0)                 /* the row as the table holds it, a Tcl list */
   call TkListItems first, 'cell.'
   say 'sorted by' column word('up down', (order = 'decreasing') + 1)', first:' cell.1 '|' cell.2 '|' cell.3
   if column = 'priority' then do
      priorities = ''
      do i = 0 to TkIndex('.tasks', 'end') - 1
         call TkListItems TkGet('.tasks', i), 'cell.'
         priorities = priorities cell.2
      end
      say 'priorities in order:' strip(priorities)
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
   shows text, with or without an arrow after it (the labels are Tk labels in
   the listbox's header). */
clickLabel: procedure
   parse arg text
   labels = TkWinfo('children', '.tasks.header')
   do i = 1 to words(labels)
      label = word(labels, i)
      if word(TkCget(label, '-text'), 1) \== text then iterate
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
