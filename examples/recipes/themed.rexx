/* themed.rexx: a form of themed (ttk) widgets and a table of what it added.
   The ttk widgets have no functions of their own: TkCall builds each one
   word by word (a value typed by the user stays one word), "-rexx" gives
   a button its callback, and TkList makes the lists of a combobox's values
   and of a table row. A ttk::treeview with columns shows the rows; a click
   on a row queues "picked" through a binding of <<TreeviewSelect>>.

   Run:   dolvan examples/recipes/themed.rexx
   With the word "auto" the program fills in the form, adds two rows, picks
   one, prints what it read back and ends; it saves a PNG of its window
   when DOLVAN_SHOT names a file. */
parse arg mode .

call TkWm 'title', '.', 'Themed widgets'
call TkCall 'ttk::frame', '.f', '-padding', 10
call TkCall 'ttk::labelframe', '.f.order', '-text', 'New order', '-padding', 8
call TkCall 'ttk::entry', '.f.order.name', '-width', 24
call field 'name', 'Name:'
call TkCall 'ttk::combobox', '.f.order.size', '-width', 22, '-state', 'readonly',,
   '-values', TkList('Small', 'Medium', 'Large', 'Extra large')
call field 'size', 'Size:'
call TkCall 'ttk::spinbox', '.f.order.count', '-from', 1, '-to', 20, '-width', 6
call field 'count', 'Count:'
call TkCall 'ttk::checkbutton', '.f.order.gift', '-text', 'Gift wrap', '-variable', 'gift'
call TkVar 'gift', 0
call TkCall 'ttk::separator', '.f.order.line', '-orient', 'horizontal'
call TkCall 'ttk::button', '.f.order.add', '-text', 'Add', '-rexx', 'add'
call TkGrid '.f.order.gift', '-column', 1, '-sticky', 'w', '-pady', 2
call TkGrid '.f.order.line', '-columnspan', 2, '-sticky', 'ew', '-pady', 6
call TkGrid '.f.order.add', '-column', 1, '-sticky', 'e'

/* The table: a treeview with three columns besides the tree column, which
   "-show headings" hides, and a scroll bar tied to it in Tcl. */
call TkCall 'ttk::treeview', '.f.rows', '-columns', TkList('name', 'size', 'count', 'gift'),,
   '-show', 'headings', '-height', 6, '-selectmode', 'browse', '-yscrollcommand', '.f.sb set'
call TkCall 'ttk::scrollbar', '.f.sb', '-orient', 'vertical', '-command', '.f.rows yview'
headings = 'Name Size Count Gift'
do c = 1 to 4
   column = translate(word(headings, c), 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ')
   call TkCall '.f.rows', 'heading', column, '-text', word(headings, c)
   call TkCall '.f.rows', 'column', column, '-width', word(160 110 60 50, c)
end
call TkBind '.f.rows', '<<TreeviewSelect>>', '*picked'
call TkCall 'ttk::label', '.f.status', '-text', 'Fill in the order and press Add.'
call TkGrid '.f.order', '-row', 0, '-column', 0, '-columnspan', 2, '-sticky', 'ew'
call TkGrid '.f.rows', '.f.sb', '-row', 1, '-sticky', 'nsew', '-pady', '10 4'
call TkGrid '.f.status', '-row', 2, '-column', 0, '-columnspan', 2, '-sticky', 'w'
call TkGridColumnConfig '.f', 0, '-weight', 1
call TkGridRowConfig '.f', 1, '-weight', 1
call TkPack '.f', '-fill', 'both', '-expand', 1

if mode = 'auto' then call TkAfter 300, 'auto 1'
do forever
   interpret 'call' TkWait()
end

/* A caption beside the input widget .f.order.<name>, in a row of the order frame. */
field:
   parse arg name, caption
   call TkCall 'ttk::label', '.f.order.'name'Caption', '-text', caption
   call TkGrid '.f.order.'name'Caption', '.f.order.'name, '-sticky', 'w', '-pady', 2, '-padx', '0 8'
   return

add:
   name = TkCall('.f.order.name', 'get')
   size = TkCall('.f.order.size', 'get')
   count = TkCall('.f.order.count', 'get')
   gift = word('no yes', TkVar('gift') + 1)
   if name = '' | size = '' then do
      call TkCall '.f.status', 'configure', '-text', 'A name and a size, please.'
      if mode = 'auto' then say 'refused: no name or no size'
      return
   end
   row = TkCall('.f.rows', 'insert', '', 'end', '-values', TkList(name, size, count, gift))
   call TkCall '.f.status', 'configure', '-text', 'Added' count 'x' size 'for' name'.'
   if mode = 'auto' then say 'added' row':' name '|' size '|' count '|' gift
   return

picked:
   row = TkCall('.f.rows', 'selection')
   if row == '' then return
   call TkListItems TkCall('.f.rows', 'item', row, '-values'), 'cell.'
   call TkCall '.f.status', 'configure', '-text', 'Picked' cell.1', size' cell.2'.'
   if mode = 'auto' then say 'picked' cell.0 'cells:' cell.1 '|' cell.2 '|' cell.3 '|' cell.4
   return

Quit:
   exit 0

auto:
   parse arg step
   select
      when step = 1 then call TkCall '.f.order.add', 'invoke'          /* nothing filled in */
      when step = 2 then call order 'Ada {Lovelace}', 2, 3, 1
      when step = 3 then call order 'Grace [Hopper]', 4, 12, 0
      when step = 4 then do
         say 'status:' TkCall('.f.status', 'cget', '-text')
         call TkCall '.f.rows', 'selection', 'set', word(TkCall('.f.rows', 'children', ''), 1)
      end
      when step = 5 then call screenshot
      otherwise call TkDestroy '.'
   end
   call TkAfter 200, 'auto' step + 1
   return

/* Fills in the form as a user would (the size by its place in the list) and presses Add. */
order:
   parse arg name, sizeIndex, count, gift
   call TkCall '.f.order.name', 'delete', 0, 'end'
   call TkCall '.f.order.name', 'insert', 0, name
   call TkCall '.f.order.size', 'current', sizeIndex - 1
   call TkCall '.f.order.count', 'set', count
   call TkVar 'gift', gift
   call TkCall '.f.order.add', 'invoke'
   return

screenshot: procedure
   file = value('DOLVAN_SHOT', , 'ENVIRONMENT')
   if file == '' then return
   call TkCall 'update'
   call TkCall 'exec', 'import', '-window', TkWinfo('id', '.'), file
   return
