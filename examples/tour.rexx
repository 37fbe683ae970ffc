/* tour.rexx: a tour of every kind of widget that dolvan offers.

   A notebook holds one page per group of widgets: push, check and radio
   buttons; an entry, a combobox and a scale in a small form; a listbox with a
   scrollbar; a multi-column listbox; a text with tags; a canvas with one item
   of every type; scales mixing a colour; a tree; the standard dialogs; the
   themed (ttk) widgets, which TkCall builds word by word.  A
   menubar offers the file dialogs, the pages and the log again (Ctrl+O,
   Ctrl+S and Ctrl+Q work everywhere).  Every callback that reaches the
   program is shown in the status line, added to the log on the right and
   printed on standard output.

   Run it:   build/dolvan examples/tour.rexx
   With the word "auto" the program clicks through every page and widget by
   itself, answering or cancelling the dialogs it opens (the log is saved as
   tour-log.txt in the current folder), saves a screenshot of the canvas page
   when the environment variable DOLVAN_SHOT names a PNG file, and ends with
   exit status 0:   build/dolvan examples/tour.rexx auto

   Tk never calls into REXX: each callback queues a command ("page 3",
   "picked 7", ...) that the main loop takes with TkWait and calls as a
   routine of this program, one label per user action. */
parse arg mode .
parse source . . tour.self
tour.auto = translate(mode) = 'AUTO'

call setUp
call buildMenus
call buildWindow
call buildButtonsPage   TkNotebookFrame(tour.nb, 1)
call buildEntriesPage   TkNotebookFrame(tour.nb, 2)
call buildListsPage     TkNotebookFrame(tour.nb, 3)
call buildTablePage     TkNotebookFrame(tour.nb, 4)
call buildTextPage      TkNotebookFrame(tour.nb, 5)
call buildCanvasPage    TkNotebookFrame(tour.nb, 6)
call buildScalesPage    TkNotebookFrame(tour.nb, 7)
call buildTreePage      TkNotebookFrame(tour.nb, 8)
call buildDialogsPage   TkNotebookFrame(tour.nb, 9)
call buildThemedPage    TkNotebookFrame(tour.nb, 10)
if tour.auto then call planAutoTour

do forever
   interpret 'call' TkWait()
end

/* ------------------------------------------------------------------ */
/* Building the window                                                */
/* ------------------------------------------------------------------ */

setUp: procedure expose tour.
   /* tour. holds the program's state; no local variable is named like one of its tails */
   tour.page = 0                   /* the notebook page shown            */
   tour.tabs = 'Buttons Entries Lists Table Text Canvas Scales Tree Dialogs Themed'
   tour.lines = 0                  /* lines in the log, kept for saving  */
   tour.clicks = 0
   tour.colour = '#2a7ab0'
   tour.confirm = \tour.auto       /* a person is asked before a file is overwritten */
   call TkWm 'title', '.', 'dolvan widget tour'
   family = TkFontActual('TkDefaultFont', '-family')
   call TkFontCreate 'tourHeading', '-family', family, '-size', 10, '-weight', 'bold'
   call TkFontCreate 'tourTitle',   '-family', family, '-size', 15, '-weight', 'bold'
   call TkFontCreate 'tourItalic',  '-family', family, '-size', 10, '-slant', 'italic'
   call TkFontCreate 'tourSample',  '-family', family, '-size', 11
   call TkFontCreate 'tourMono',    '-family', TkFontActual('TkFixedFont', '-family'), '-size', 10
   /* the variables that check buttons, radio buttons and scales keep in Tcl */
   call TkVar 'setting(bold)', 0
   call TkVar 'setting(italic)', 0
   call TkVar 'setting(underline)', 0
   call TkVar 'setting(size)', 11
   call TkVar 'setting(showlog)', 1
   call TkVar 'setting(red)', 42
   call TkVar 'setting(green)', 122
   call TkVar 'setting(blue)', 176
   call TkSetFileType 'REXX programs', '.rexx', '.rex'
   call TkSetFileType 'Text files', '.txt'
   call TkSetFileType 'All files', '*'
   return

/* The menubar: File (the file dialogs, Quit), View (the log, the pages), Help. */
buildMenus: procedure expose tour.
   call TkMenu '.mb'
   call TkConfig '.', '-menu', '.mb'
   call TkMenu '.mb.file', '-tearoff', 0
   call TkAdd '.mb', 'cascade', '-label', 'File', '-underline', 0, '-menu', '.mb.file'
   call TkAdd '.mb.file', 'command', '-label', 'Open file...', '-accelerator', 'Ctrl+O', '-rexx', 'openFile'
   call TkAdd '.mb.file', 'command', '-label', 'Save log as...', '-accelerator', 'Ctrl+S', '-rexx', 'saveFile'
   call TkAdd '.mb.file', 'command', '-label', 'Choose folder...', '-rexx', 'chooseFolder'
   call TkAdd '.mb.file', 'separator'
   call TkAdd '.mb.file', 'command', '-label', 'Quit', '-accelerator', 'Ctrl+Q', '-rexx', 'quit'
   call TkMenu '.mb.view', '-tearoff', 0
   call TkAdd '.mb', 'cascade', '-label', 'View', '-underline', 0, '-menu', '.mb.view'
   call TkAdd '.mb.view', 'checkbutton', '-label', 'Callback log', '-variable', 'setting(showlog)',,
      '-rexx', 'toggleLog'
   call TkAdd '.mb.view', 'separator'
   do n = 1 to words(tour.tabs)
      call TkAdd '.mb.view', 'radiobutton', '-label', word(tour.tabs, n) 'page',,
         '-variable', 'setting(page)', '-value', n, '-rexx', 'go' n
   end
   call TkMenu '.mb.help', '-tearoff', 0
   call TkAdd '.mb', 'cascade', '-label', 'Help', '-underline', 0, '-menu', '.mb.help'
   call TkAdd '.mb.help', 'command', '-label', 'About the tour...', '-rexx', 'about'
   /* the shortcuts work in every widget of the window: "." is in every bind tag list */
   call TkBind '.', '<Control-o>', '*openFile'
   call TkBind '.', '<Control-s>', '*saveFile'
   call TkBind '.', '<Control-q>', '*quit'
   return

/* The notebook on the left, the log on the right, the status line below. */
buildWindow: procedure expose tour.
   call TkLabel '.status', '-anchor', 'w', '-padx', 6, '-pady', 2,,
      '-text', 'Ready. Every callback the program receives shows up here and in the log.'
   call TkPack '.status', '-side', 'bottom', '-fill', 'x'
   tour.status = '.status'
   call TkFrame '.main', '-padx', 10, '-pady', 10
   call TkPack '.main', '-fill', 'both', '-expand', 1
   tour.nb = TkNotebook('.main.nb', '-tabs', tour.tabs, '-height', 28, '-rexx', 'page')
   call TkGrid tour.nb, '-row', 0, '-column', 0, '-sticky', 'nsew'
   call TkGridColumnConfig '.main', 0, '-weight', 1
   call TkGridRowConfig '.main', 0, '-weight', 1
   panel = TkFrame('.main.side')
   call TkGrid panel, '-row', 0, '-column', 1, '-sticky', 'ns', '-padx', '12 0'
   call heading panel'.title', 'Callback log'
   tour.log = TkListBox(panel'.log', '-width', 34, '-height', 18, '-exportselection', 0,,
      '-yscrollcommand', panel'.sb set')
   call TkScrollBar panel'.sb', '-command', panel'.log yview'   /* tied in Tcl, no REXX needed */
   call TkButton panel'.clear', '-text', 'Clear log', '-rexx', 'clearLog'
   call TkGrid panel'.title', '-row', 0, '-column', 0, '-columnspan', 2, '-sticky', 'w', '-pady', '2 4'
   call TkGrid tour.log, panel'.sb', '-row', 1, '-sticky', 'nsew'
   call TkGrid panel'.clear', '-row', 2, '-column', 0, '-columnspan', 2, '-sticky', 'e', '-pady', '6 0'
   call TkGridRowConfig panel, 1, '-weight', 1
   tour.side = panel
   return

/* Push buttons, check buttons and radio buttons that style a sample text. */
buildButtonsPage: procedure expose tour.
   parse arg p
   call pagePadding p
   call heading p'.h1', 'Push buttons'
   call TkButton p'.hello', '-text', 'Say hello', '-width', 12, '-rexx', 'hello'
   call TkButton p'.count', '-text', 'Count', '-width', 12, '-rexx', 'count'
   tour.clickLabel = TkLabel(p'.clicks', '-text', 'Not counted yet')
   call TkGrid p'.h1', '-row', 0, '-column', 0, '-columnspan', 4, '-sticky', 'w'
   call TkGrid p'.hello', p'.count', p'.clicks', '-row', 1, '-sticky', 'w', '-padx', '0 8', '-pady', 4
   call heading p'.h2', 'Check buttons'
   call TkCheckButton p'.bold', '-text', 'Bold', '-variable', 'setting(bold)', '-rexx', 'style bold'
   call TkCheckButton p'.italic', '-text', 'Italic', '-variable', 'setting(italic)', '-rexx', 'style italic'
   call TkCheckButton p'.underline', '-text', 'Underline', '-variable', 'setting(underline)',,
      '-rexx', 'style underline'
   call TkGrid p'.h2', '-row', 2, '-column', 0, '-columnspan', 4, '-sticky', 'w', '-pady', '14 0'
   call TkGrid p'.bold', p'.italic', p'.underline', '-row', 3, '-sticky', 'w', '-pady', 4
   call heading p'.h3', 'Radio buttons'
   call TkRadioButton p'.small', '-text', 'Small', '-variable', 'setting(size)', '-value', 9,,
      '-rexx', 'size small'
   call TkRadioButton p'.medium', '-text', 'Medium', '-variable', 'setting(size)', '-value', 11,,
      '-rexx', 'size medium'
   call TkRadioButton p'.large', '-text', 'Large', '-variable', 'setting(size)', '-value', 15,,
      '-rexx', 'size large'
   call TkGrid p'.h3', '-row', 4, '-column', 0, '-columnspan', 4, '-sticky', 'w', '-pady', '14 0'
   call TkGrid p'.small', p'.medium', p'.large', '-row', 5, '-sticky', 'w', '-pady', 4
   call heading p'.h4', 'The buttons above change this text'
   tour.sample = TkLabel(p'.sample', '-text', 'The quick brown fox jumps over the lazy dog',,
      '-font', 'tourSample', '-background', 'white', '-relief', 'sunken', '-borderwidth', 1,,
      '-anchor', 'w', '-padx', 10, '-pady', 10)
   call TkGrid p'.h4', '-row', 6, '-column', 0, '-columnspan', 4, '-sticky', 'w', '-pady', '14 4'
   call TkGrid p'.sample', '-row', 7, '-column', 0, '-columnspan', 4, '-sticky', 'ew'
   call TkGridColumnConfig p, 3, '-weight', 1
   return

/* A small order form: an entry, a combobox, a scale and a button. */
buildEntriesPage: procedure expose tour.
   parse arg p
   call pagePadding p
   call heading p'.h1', 'An order form'
   call TkGrid p'.h1', '-row', 0, '-column', 0, '-columnspan', 2, '-sticky', 'w', '-pady', '0 8'
   call TkLabel p'.l1', '-text', 'Name:'
   tour.nameEntry = TkEntry(p'.name', '-width', 30)
   call TkBind tour.nameEntry, '<Return>', '*named'
   call TkLabel p'.l2', '-text', 'Fruit:'
   tour.fruitBox = TkCombobox(p'.fruit', '-width', 28, '-editable', 0, '-rexx', 'fruit')
   call TkComboboxListInsert tour.fruitBox, 'end', 'Apple', 'Apricot', 'Banana', 'Cherry', 'Grape',,
      'Kiwi', 'Lemon', 'Mango', 'Orange', 'Peach', 'Pear', 'Plum'
   call TkLabel p'.l3', '-text', 'Quantity:'
   tour.quantityScale = TkScale(p'.qty', '-from', 1, '-to', 12, '-orient', 'horizontal', '-length', 230,,
      '-rexx', 'quantity')
   do row = 1 to 3
      field = word(tour.nameEntry tour.fruitBox tour.quantityScale, row)
      call TkGrid p'.l'row, '-row', row, '-column', 0, '-sticky', 'w', '-padx', '0 12', '-pady', 5
      call TkGrid field, '-row', row, '-column', 1, '-sticky', 'w', '-pady', 5
   end
   call TkButton p'.order', '-text', 'Place order', '-rexx', 'order'
   call TkGrid p'.order', '-row', 4, '-column', 1, '-sticky', 'w', '-pady', '8 12'
   tour.summary = TkLabel(p'.summary', '-text', 'Type a name (Return), pick a fruit and a quantity.',,
      '-anchor', 'w', '-justify', 'left', '-wraplength', 420)
   call TkGrid p'.summary', '-row', 5, '-column', 0, '-columnspan', 2, '-sticky', 'w'
   return

/* A listbox whose scrollbar is tied to it through the program: the listbox
   queues its view (listView), the scrollbar queues the user's scrolling
   (listScroll), and the program passes each on to the other widget. */
buildListsPage: procedure expose tour.
   parse arg p
   call pagePadding p
   call heading p'.h1', 'European capitals'
   tour.cities = TkListBox(p'.cities', '-height', 12, '-width', 24, '-exportselection', 0,,
      '-yscrollrexx', 'listView')
   tour.citybar = TkScrollBar(p'.sb', '-rexx', 'listScroll')
   names = 'Amsterdam Athens Berlin Bern Brussels Budapest Copenhagen Dublin Helsinki',
      'Lisbon Ljubljana London Madrid Oslo Paris Prague Reykjavik Riga Rome Stockholm',
      'Tallinn Vienna Vilnius Warsaw'
   do i = 1 to words(names)
      call TkInsert tour.cities, 'end', word(names, i)
   end
   call TkBind tour.cities, '<<ListboxSelect>>', '*city'
   tour.cityLabel = TkLabel(p'.picked', '-text', 'Click a city.', '-anchor', 'w')
   call TkButton p'.remove', '-text', 'Remove city', '-rexx', 'removeCity'
   call TkGrid p'.h1', '-row', 0, '-column', 0, '-columnspan', 3, '-sticky', 'w', '-pady', '0 6'
   call TkGrid tour.cities, '-row', 1, '-column', 0, '-rowspan', 3, '-sticky', 'ns'
   call TkGrid tour.citybar, '-row', 1, '-column', 1, '-rowspan', 3, '-sticky', 'ns'
   call TkGrid tour.cityLabel, '-row', 1, '-column', 2, '-sticky', 'nw', '-padx', '14 0'
   call TkGrid p'.remove', '-row', 2, '-column', 2, '-sticky', 'nw', '-padx', '14 0', '-pady', 8
   call TkGridRowConfig p, 3, '-weight', 1
   return

/* A multi-column listbox of the planets; a click on a column label sorts by it. */
buildTablePage: procedure expose tour.
   parse arg p
   call pagePadding p
   call heading p'.h1', 'The planets (click a column label to sort)'
   tour.table = TkMCListbox(p'.table', '-height', 8, '-exportselection', 0,,
      '-fillcolumn', 'distance', '-selectcommand', 'setDolvan planet')
   tour.columns = 'name diameter moons distance'
   call TkMCListboxColumnAdd tour.table, 'name', '-label', 'Planet', '-width', 10
   call TkMCListboxColumnAdd tour.table, 'diameter', '-label', 'Diameter (km)', '-width', 14
   call TkMCListboxColumnAdd tour.table, 'moons', '-label', 'Moons', '-width', 8
   call TkMCListboxColumnAdd tour.table, 'distance', '-label', 'From the Sun (million km)', '-width', 24
   do i = 1 to words(tour.columns)
      column = word(tour.columns, i)
      call TkMCListboxLabelBind tour.table, column, '<Button-1>', '*sortBy' column
   end
   planets = 'Mercury 4879 0 57.9 / Venus 12104 0 108.2 / Earth 12756 1 149.6 /',
      'Mars 6792 2 227.9 / Jupiter 142984 95 778.6 / Saturn 120536 146 1433.5 /',
      'Uranus 51118 28 2872.5 / Neptune 49528 16 4495.1'
   do i = 1 while planets <> ''
      parse var planets tour.planet.i '/' planets
      tour.planet.i = space(tour.planet.i)
   end
   tour.planet.0 = i - 1
   tour.sortColumn = ''
   call fillTable
   tour.planetLabel = TkLabel(p'.about', '-text', 'Click a planet.', '-anchor', 'w')
   call TkGrid p'.h1', '-row', 0, '-column', 0, '-sticky', 'w', '-pady', '0 6'
   call TkGrid tour.table, '-row', 1, '-column', 0, '-sticky', 'nsew'
   call TkGrid tour.planetLabel, '-row', 2, '-column', 0, '-sticky', 'w', '-pady', '10 0'
   call TkGridColumnConfig p, 0, '-weight', 1
   return

/* A text with tags for the styles; the links are tags bound to a click. */
buildTextPage: procedure expose tour.
   parse arg p
   call pagePadding p
   t = TkText(p'.text', '-width', 64, '-height', 17, '-wrap', 'word', '-padx', 12, '-pady', 10,,
      '-font', 'TkDefaultFont', '-spacing1', 1, '-spacing3', 1,,
      '-relief', 'sunken', '-borderwidth', 1, '-cursor', 'arrow', '-yscrollcommand', p'.sb set')
   call TkScrollBar p'.sb', '-command', t 'yview'            /* tied in Tcl, no REXX needed */
   call TkTextTagConfig t, 'title', '-font', 'tourTitle', '-spacing3', 8
   call TkTextTagConfig t, 'heading', '-font', 'tourHeading', '-spacing1', 10, '-spacing3', 4
   call TkTextTagConfig t, 'bold', '-font', 'tourHeading'
   call TkTextTagConfig t, 'italic', '-font', 'tourItalic'
   call TkTextTagConfig t, 'code', '-font', 'tourMono', '-background', '#eef1f6'
   call TkTextTagConfig t, 'marked', '-background', '#fff2a8'
   call TkTextTagConfig t, 'link', '-foreground', '#1a5fb4', '-underline', 1
   call TkTextTagConfig t, 'block', '-font', 'tourMono', '-background', '#eef1f6', '-lmargin1', 20,,
      '-lmargin2', 20
   nl = '0a'x
   bullet = '  ' || 'e280a2'x || ' '                      /* a bullet, written as UTF-8 */
   call TkInsert t, 'end', 'Text with tags' || nl, 'title'
   /* insert takes pairs of a text and its tags */
   call TkInsert t, 'end', 'A text widget holds styled text, and every style is a tag: this is ', '',,
      'bold', 'bold', ', this is ', '', 'italic', 'italic', ', this is ', '', 'code', 'code',,
      ' and this is ', '', 'marked', 'marked', '.' || nl, ''
   call TkInsert t, 'end', 'Jump to another page' || nl, 'heading'
   call TkInsert t, 'end', 'Tags can carry bindings. Each link below is a tag bound to a mouse',
      'click, which queues a command for the REXX program:' || nl
   links = '1 6 8'                                       /* the pages they lead to */
   do n = 1 to words(links)
      target = word(links, n)
      call TkInsert t, 'end', bullet, '', 'The' word(tour.tabs, target) 'page', 'link go'target, nl, ''
      call TkTextTagBind t, 'go'target, '<Button-1>', '*follow' target
   end
   call TkTextTagBind t, 'link', '<Enter>', t 'configure -cursor hand2'
   call TkTextTagBind t, 'link', '<Leave>', t 'configure -cursor arrow'
   call TkInsert t, 'end', 'How a click reaches REXX' || nl, 'heading'
   call TkInsert t, 'end', 'Tk never calls into REXX. A click runs a small Tcl script that queues',
      'words with setDolvan; the program takes them, oldest first, with TkWait and calls',
      'them as its own routines:' || nl
   call TkInsert t, 'end', 'do forever' || nl || '   interpret ''call'' TkWait()' || nl || 'end' || nl,,
      'block'
   call TkInsert t, 'end', 'The scrollbar on the right is tied to this text directly in Tcl,',
      'without a round trip through the program, while the scrollbar of the Lists page goes',
      'through REXX.'
   call TkConfig t, '-state', 'disabled'
   call TkGrid t, p'.sb', '-row', 0, '-sticky', 'nsew'
   call TkGridColumnConfig p, 0, '-weight', 1
   call TkGridRowConfig p, 0, '-weight', 1
   tour.textWidget = t
   return

/* A canvas with one item of every type; a click on an item marks it. */
buildCanvasPage: procedure expose tour.
   parse arg p
   call pagePadding p
   c = TkCanvas(p'.c', '-width', 650, '-height', 320, '-background', 'white',,
      '-relief', 'sunken', '-borderwidth', 1)
   call TkGrid c, '-row', 0, '-column', 0, '-sticky', 'nsew'
   tour.canvas = c
   ids.rectangle = TkCanvasRectangle(c, 30, 30, 150, 110, '-fill', '#4a90d9', '-outline', '#2a5f9e', '-width', 2)
   ids.oval = TkCanvasOval(c, 190, 30, 310, 110, '-fill', '#e8a33d', '-outline', '#a86d12', '-width', 2)
   ids.arc = TkCanvasArc(c, 350, 20, 460, 120, '-start', 35, '-extent', 290, '-style', 'pieslice',,
      '-fill', '#f2d13b', '-outline', '#a08a1a', '-width', 2)
   ids.polygon = TkCanvasPolygon(c, 560, 24, 571, 57, 606, 57, 578, 78, 588, 111, 560, 91,,
      532, 111, 542, 78, 514, 57, 549, 57, '-fill', '#d9534f', '-outline', '#8e2b28', '-width', 2)
   ids.line = TkCanvasLine(c, 30, 250, 70, 175, 115, 240, 160, 180, '-smooth', 1, '-width', 4,,
      '-arrow', 'last', '-arrowshape', '14 16 6', '-fill', '#3c9a48')
   ids.bitmap = TkCanvasBitmap(c, 230, 212, '-bitmap', 'questhead', '-foreground', '#6a4c93')
   call makePhoto 'tourPhoto'
   ids.image = TkCanvasImage(c, 320, 212, '-image', 'tourPhoto')
   ids.text = TkCanvasText(c, 450, 212, '-text', 'Hello, canvas!', '-font', 'tourTitle', '-fill', '#2c7a7b')
   call TkButton c'.reset', '-text', 'Reset', '-rexx', 'resetCanvas'
   ids.window = TkCanvasWindow(c, 595, 212, '-window', c'.reset')
   /* a grey name under each item; a click on an item queues "picked" and its id */
   where = 'rectangle 90 130 oval 250 130 arc 405 130 polygon 560 130',
      'line 95 275 bitmap 230 275 image 320 275 text 450 275 window 595 275'
   do while where <> ''
      parse var where type x y where
      call TkCanvasText c, x, y, '-text', type, '-fill', '#777777'
      key = translate(type)                               /* ids.rectangle is IDS.RECTANGLE */
      tour.item.key = ids.key                             /* for the auto tour */
      if type \= 'window' then                            /* the button has its own command */
         call TkCanvasBind c, ids.key, '<Button-1>', '*picked' ids.key
   end
   tour.marker = TkCanvasRectangle(c, 0, 0, 0, 0, '-outline', '#d33682', '-width', 2, '-dash', '6 3',,
      '-state', 'hidden')
   tour.caption = TkCanvasText(c, 325, 305, '-text', 'Click any item on the canvas.', '-font', 'tourHeading')
   return

/* Three vertical scales mix the colour of a swatch. */
buildScalesPage: procedure expose tour.
   parse arg p
   call pagePadding p
   call heading p'.h1', 'Mix a colour'
   call TkGrid p'.h1', '-row', 0, '-column', 0, '-columnspan', 4, '-sticky', 'w', '-pady', '0 8'
   do i = 1 to 3
      hue = word('red green blue', i)
      s = TkScale(p'.'hue, '-from', 255, '-to', 0, '-length', 220, '-variable', 'setting('hue')',,
         '-troughcolor', word('#f4c7c3 #c8e6c9 #c5d7f2', i), '-rexx', 'mix' hue)
      call TkLabel p'.l'hue, '-text', translate(left(hue, 1)) || substr(hue, 2)
      call TkGrid s, '-row', 1, '-column', i - 1, '-padx', '0 10'
      call TkGrid p'.l'hue, '-row', 2, '-column', i - 1
      key = translate(hue)
      tour.scale.key = s
   end
   tour.swatch = TkFrame(p'.swatch', '-width', 200, '-height', 200, '-relief', 'sunken', '-borderwidth', 1)
   tour.mixLabel = TkLabel(p'.hex', '-font', 'tourMono')
   call TkGrid tour.swatch, '-row', 1, '-column', 3, '-padx', '20 0', '-sticky', 'n'
   call TkGrid tour.mixLabel, '-row', 2, '-column', 3, '-padx', '20 0'
   call showMix
   return

/* A tree of the Sun, its planets and some of their moons. */
buildTreePage: procedure expose tour.
   parse arg p
   call pagePadding p
   call heading p'.h1', 'The solar system'
   call makeDot 'tourSun', '#f0a020'
   call makeDot 'tourPlanet', '#3b78c4'
   call makeDot 'tourMoon', '#9a9a9a'
   t = TkTree(p'.tree', '-width', 300, '-height', 290, '-relief', 'sunken', '-borderwidth', 1,,
      '-opencommand', 'opened', '-closecommand', 'closed', '-yscrollcommand', p'.sb set')
   call TkScrollBar p'.sb', '-command', t 'yview'
   call TkTreeAddNode t, '/Sun', '-image', 'tourSun'
   system = 'Mercury: / Venus: / Earth: Moon / Mars: Phobos Deimos /',
      'Jupiter: Io Europa Ganymede Callisto / Saturn: Titan Rhea Enceladus /',
      'Uranus: Titania Oberon Miranda / Neptune: Triton'
   do while system <> ''
      parse var system world ':' moons '/' system
      world = strip(world)
      call TkTreeAddNode t, '/Sun/'world, '-image', 'tourPlanet'
      do m = 1 to words(moons)
         call TkTreeAddNode t, '/Sun/'world'/'word(moons, m), '-image', 'tourMoon'
      end
   end
   call TkTreeOpen t, '/Sun'                     /* queues "opened /Sun" like a click does */
   call TkCanvasBind t, 'x', '<Button-1>', '*treeClick %x %y'   /* labels and icons carry the tag x */
   tour.treeLabel = TkLabel(p'.picked', '-text', 'Open a node with its [+] box,' || '0a'x ||,
      'select one with a click.', '-anchor', 'w', '-justify', 'left')
   tour.treeOpen = TkLabel(p'.opened', '-anchor', 'w', '-justify', 'left')
   call TkGrid p'.h1', '-row', 0, '-column', 0, '-columnspan', 3, '-sticky', 'w', '-pady', '0 6'
   call TkGrid t, p'.sb', '-row', 1, '-rowspan', 3, '-sticky', 'ns'
   call TkGrid tour.treeLabel, '-row', 1, '-column', 2, '-sticky', 'nw', '-padx', '14 0'
   call TkGrid tour.treeOpen, '-row', 2, '-column', 2, '-sticky', 'nw', '-padx', '14 0', '-pady', 8
   call TkGridRowConfig p, 3, '-weight', 1
   tour.tree = t
   return

/* The themed widgets have no functions of their own: TkCall gives each
   one its words, "-rexx" its callback, TkList its list values. An order
   form in a labelframe (entry, combobox, spinbox, scale with a progress bar
   showing its value, button), a separator, and a treeview with columns that
   receives the orders. */
buildThemedPage: procedure expose tour.
   parse arg p
   call pagePadding p
   call heading p'.h1', 'Themed widgets, built with TkCall'
   call TkGrid p'.h1', '-row', 0, '-column', 0, '-sticky', 'w', '-pady', '0 8'
   f = p'.order'
   call TkCall 'ttk::labelframe', f, '-text', 'An order', '-padding', 8
   call TkCall 'ttk::label', f'.l1', '-text', 'Name:'
   tour.ttkName = TkCall('ttk::entry', f'.name', '-width', 24)
   call TkBind tour.ttkName, '<Return>', '*ttkNamed'
   call TkCall 'ttk::label', f'.l2', '-text', 'Colour:'
   tour.ttkColour = TkCall('ttk::combobox', f'.colour', '-width', 12, '-state', 'readonly',,
      '-values', TkList('Red', 'Green', 'Blue', 'Sea green'))
   call TkBind tour.ttkColour, '<<ComboboxSelected>>', '*ttkColour'
   call TkCall 'ttk::label', f'.l3', '-text', 'Count:'
   tour.ttkCount = TkCall('ttk::spinbox', f'.count', '-from', 1, '-to', 9, '-width', 4,,
      '-rexx', 'ttkCount')
   call TkCall tour.ttkCount, 'set', 1
   call TkCall 'ttk::label', f'.l4', '-text', 'Urgency:'
   tour.ttkScale = TkCall('ttk::scale', f'.urgency', '-from', 0, '-to', 100, '-length', 160,,
      '-rexx', 'ttkUrgency')
   tour.ttkBar = TkCall('ttk::progressbar', f'.bar', '-length', 160, '-maximum', 100)
   call TkCall 'ttk::button', f'.add', '-text', 'Add the order', '-rexx', 'ttkAdd'
   do row = 1 to 4
      field = word(tour.ttkName tour.ttkColour tour.ttkCount tour.ttkScale, row)
      call TkGrid f'.l'row, '-row', row, '-column', 0, '-sticky', 'w', '-padx', '0 10', '-pady', 3
      call TkGrid field, '-row', row, '-column', 1, '-sticky', 'w', '-pady', 3
   end
   call TkGrid tour.ttkBar, '-row', 5, '-column', 1, '-sticky', 'w', '-pady', 3
   call TkGrid f'.add', '-row', 6, '-column', 1, '-sticky', 'e', '-pady', '6 0'
   call TkCall 'ttk::separator', p'.line', '-orient', 'horizontal'
   columns = 'name colour count urgency'
   tour.ttkTable = TkCall('ttk::treeview', p'.orders', '-columns', TkList('name', 'colour', 'count', 'urgency'),,
      '-show', 'headings', '-height', 5, '-selectmode', 'browse')
   headings = 'Name/Colour/Count/Urgency'
   do c = 1 to words(columns)
      parse var headings title '/' headings
      call TkCall tour.ttkTable, 'heading', word(columns, c), '-text', title
      call TkCall tour.ttkTable, 'column', word(columns, c), '-width', word(150 100 60 70, c)
   end
   call TkBind tour.ttkTable, '<<TreeviewSelect>>', '*ttkPicked'
   call TkGrid f, '-row', 1, '-column', 0, '-sticky', 'w'
   call TkGrid p'.line', '-row', 2, '-column', 0, '-sticky', 'ew', '-pady', 10
   call TkGrid tour.ttkTable, '-row', 3, '-column', 0, '-sticky', 'ew'
   return

/* One button per standard dialog, with its answer beside it. */
buildDialogsPage: procedure expose tour.
   parse arg p
   call pagePadding p
   call heading p'.h1', 'Standard dialogs'
   call TkGrid p'.h1', '-row', 0, '-column', 0, '-columnspan', 3, '-sticky', 'w', '-pady', '0 8'
   dialogs = 'message Message box... / colour Colour chooser... / openFile Open file... /',
      'saveFile Save log as... / chooseFolder Choose folder...'
   do row = 1 while dialogs <> ''
      parse var dialogs name text '/' dialogs
      call TkButton p'.'name, '-text', strip(text), '-width', 18, '-rexx', name
      key = translate(name)                               /* tour.answer.openFile is TOUR.ANSWER.OPENFILE */
      tour.answer.key = TkLabel(p'.answer'row, '-text', 'Not opened yet.', '-anchor', 'w',,
         '-justify', 'left', '-wraplength', 360)           /* long paths wrap instead of widening */
      call TkGrid p'.'name, '-row', row, '-column', 0, '-sticky', 'w', '-pady', 4
      call TkGrid tour.answer.key, '-row', row, '-column', 1, '-sticky', 'w', '-padx', '12 0'
   end
   /* the colour's answer shows a swatch of the colour before its text */
   call TkImagePhoto 'tourSwatch', '-width', 18, '-height', 14
   call paintSwatch tour.colour
   call TkConfig tour.answer.colour, '-image', 'tourSwatch', '-compound', 'left', '-text', ' Not opened yet.'
   call TkLabel p'.note', '-text', 'The File menu opens the file dialogs too.', '-foreground', '#555555'
   call TkGrid p'.note', '-row', row, '-column', 0, '-columnspan', 3, '-sticky', 'w', '-pady', '16 0'
   return

/* ------------------------------------------------------------------ */
/* Helpers of the building routines                                   */
/* ------------------------------------------------------------------ */

heading: procedure
   parse arg path, text
   return TkLabel(path, '-text', text, '-font', 'tourHeading')

pagePadding: procedure
   parse arg page
   call TkConfig page, '-padx', 16, '-pady', 14
   return

/* A 48 x 48 photo of 16 coloured squares, for the canvas image item. */
makePhoto: procedure
   parse arg name
   colours = '#e6194b #f58231 #ffe119 #bfef45 #3cb44b #42d4f4 #4363d8 #911eb4',
      '#f032e6 #a9a9a9 #800000 #9a6324 #469990 #000075 #fabed4 #ffd8b1'
   call TkImagePhoto name, '-width', 48, '-height', 48
   do i = 0 to 15
      x = (i // 4) * 12; y = (i % 4) * 12
      call TkCall name, 'put', word(colours, i + 1), '-to', x, y, x + 12, y + 12
   end
   return

/* A round 12 x 12 bitmap image in the given colour, for the tree's icons. */
makeDot: procedure
   parse arg name, colour
   nl = '0a'x
   bits = '#define dot_width 12' || nl || '#define dot_height 12' || nl ||,
      'static unsigned char dot_bits[] = {',                 /* Tk wants blanks around the numbers */
      '0xf0,0x00,0xfc,0x03,0xfe,0x07,0xfe,0x07,0xff,0x0f,0xff,0x0f,',
      '0xff,0x0f,0xff,0x0f,0xfe,0x07,0xfe,0x07,0xfc,0x03,0xf0,0x00 };' || nl
   call TkImageBitmap name, '-data', bits, '-foreground', colour
   return

/* The colour swatch of the Dialogs page: a grey frame around the colour. */
paintSwatch: procedure
   parse arg colour
   call TkCall 'tourSwatch', 'put', '#808080', '-to', 0, 0, 18, 14
   call TkCall 'tourSwatch', 'put', colour, '-to', 1, 1, 17, 13
   return

/* The planets in the table, in the order of tour.planet.1 to tour.planet.n. */
fillTable: procedure expose tour.
   call TkDelete tour.table, 0, 'end'
   do i = 1 to tour.planet.0
      parse var tour.planet.i name diameter moons distance
      call TkInsert tour.table, 'end', name thousands(diameter) moons thousands(distance)
   end
   return

thousands: procedure
   parse arg whole '.' fraction
   text = ''
   do while length(whole) > 3
      text = ',' || right(whole, 3) || text
      whole = left(whole, length(whole) - 3)
   end
   if fraction == '' then return whole || text
   return whole || text || '.' || fraction

/* The swatch and the label of the colour that the three scales mix. */
showMix: procedure expose tour.
   hex = ''
   do i = 1 to 3
      hex = hex || d2x(TkVar('setting(' || word('red green blue', i) || ')'), 2)
   end
   hex = '#' || translate(hex, 'abcdef', 'ABCDEF')
   call TkConfig tour.swatch, '-background', hex
   call TkConfig tour.mixLabel, '-text', hex
   return hex

/* Reports a callback: standard output, the status line and the log. */
note: procedure expose tour.
   parse arg said
   say said
   call TkConfig tour.status, '-text', said
   call TkInsert tour.log, 'end', said
   call TkSee tour.log, 'end'
   tour.lines = tour.lines + 1
   n = tour.lines
   tour.logged.n = said
   return

/* ------------------------------------------------------------------ */
/* Callbacks: one routine per command queued by the widgets            */
/* ------------------------------------------------------------------ */

/* The notebook reports every page it raises, also the current one again
   when a tab changes size; only a change of page is news. */
page: procedure expose tour.
   parse arg n
   if n = tour.page then return
   tour.page = n
   call TkVar 'setting(page)', n                       /* keeps the View menu in step */
   call note 'page' n word(tour.tabs, n)
   return

hello: procedure expose tour.
   call TkConfig tour.sample, '-text', 'Hello from REXX!'
   call note 'button Say hello'
   return

count: procedure expose tour.
   tour.clicks = tour.clicks + 1
   call TkConfig tour.clickLabel, '-text', 'Counted' tour.clicks word('time times', 1 + (tour.clicks > 1))
   call note 'button Count' tour.clicks
   return

style: procedure expose tour.
   parse arg what
   on = TkVar('setting(' || what || ')')
   select
      when what = 'bold' then call TkFontConfig 'tourSample', '-weight', word('normal bold', on + 1)
      when what = 'italic' then call TkFontConfig 'tourSample', '-slant', word('roman italic', on + 1)
      otherwise call TkFontConfig 'tourSample', '-underline', on
   end
   call note 'check' what word('off on', on + 1)
   return

size: procedure expose tour.
   parse arg name
   call TkFontConfig 'tourSample', '-size', TkVar('setting(size)')
   call note 'radio size' name
   return

/* Return in the name entry. The text is read from the entry, not from the
   queued command, so that whatever was typed arrives unchanged. */
named: procedure expose tour.
   name = TkGet(tour.nameEntry)
   call TkConfig tour.summary, '-text', 'Hello,' name || '. Now pick a fruit.'
   call note 'entry name' name
   return

/* The combobox queues its path and value; the value is read back with TkCget. */
fruit: procedure expose tour.
   value = TkCget(tour.fruitBox, '-value')
   call note 'combobox fruit' value
   return

quantity: procedure expose tour.
   parse arg amount
   call note 'scale quantity' amount
   return

order: procedure expose tour.
   name = TkGet(tour.nameEntry)
   choice = TkCget(tour.fruitBox, '-value')
   if name = '' | choice = '' then
      text = 'Please give a name and pick a fruit first.'
   else
      text = 'Order placed:' TkGet(tour.quantityScale) 'x' choice 'for' name || '.'
   call TkConfig tour.summary, '-text', text
   call note 'button Place order:' text
   return

/* The listbox's view changed: move the scrollbar. This happens often and
   is not logged. */
listView: procedure expose tour.
   parse arg first last
   call TkSet tour.citybar, first, last
   return

/* The user moved the scrollbar: "moveto fraction" or "scroll n units|pages". */
listScroll: procedure expose tour.
   parse arg how amount unit
   if how = 'moveto' then call TkYView tour.cities, 'moveto', amount
   else call TkYView tour.cities, 'scroll', amount, unit
   top = TkGet(tour.cities, TkNearest(tour.cities, 0))
   call note 'scrollbar' space(how amount unit) || ', top row' top
   return

city: procedure expose tour.
   index = TkCurSelection(tour.cities)
   if index == '' then return
   name = TkGet(tour.cities, index)
   call TkConfig tour.cityLabel, '-text', 'Selected:' name
   call note 'listbox city' name
   return

removeCity: procedure expose tour.
   index = TkCurSelection(tour.cities)
   if index == '' then do
      call note 'button Remove city: nothing selected'
      return
   end
   name = TkGet(tour.cities, index)
   call TkDelete tour.cities, index
   left = TkIndex(tour.cities, 'end')
   call TkConfig tour.cityLabel, '-text', 'Removed' name || ',' left 'cities left.'
   call note 'button Remove city' name || ',' left 'left'
   return

/* The table's selection changed; sorting empties it, which is no news. */
planet: procedure expose tour.
   parse arg index .
   if index == '' then do
      call TkConfig tour.planetLabel, '-text', 'Click a planet.'
      return
   end
   parse value TkGet(tour.table, index) with name diameter moons distance
   call TkConfig tour.planetLabel, '-text', name || ':' diameter 'km across,' moons,
      word('moons moon', 1 + (moons = 1)) || ',' distance 'million km from the Sun.'
   call note 'table planet' name
   return

/* A click on a column label sorts by that column, a second click the other way. */
sortBy: procedure expose tour.
   parse arg column
   if column == tour.sortColumn then tour.sortDown = \tour.sortDown
   else do
      tour.sortColumn = column
      tour.sortDown = 0
   end
   k = wordpos(column, tour.columns)
   do i = 2 to tour.planet.0                             /* insertion sort, stable */
      row = tour.planet.i
      do j = i - 1 to 1 by -1
         earlier = word(tour.planet.j, k)
         if tour.sortDown then after = earlier < word(row, k)
         else after = earlier > word(row, k)
         if \after then leave
         next = j + 1
         tour.planet.next = tour.planet.j
      end
      next = j + 1
      tour.planet.next = row
   end
   call fillTable
   labels = 'Planet/Diameter (km)/Moons/From the Sun (million km)'
   do i = 1 to words(tour.columns)
      parse var labels label '/' labels
      if i = k then label = label word('e296b2'x 'e296bc'x, 1 + tour.sortDown)   /* an arrow up or down */
      call TkMCListboxColumnConfig tour.table, word(tour.columns, i), '-label', label
   end
   first = word(TkGet(tour.table, 0), 1)
   call note 'table sorted by' column word('up down', 1 + tour.sortDown) || ',' first 'first'
   return

/* A link in the text: raise the page it names. */
follow: procedure expose tour.
   parse arg n
   call note 'text link' word(tour.tabs, n)
   call TkNotebookRaise tour.nb, n
   return

/* A canvas item was clicked: frame it and name it in the caption. */
picked: procedure expose tour.
   parse arg id
   type = TkCanvasType(tour.canvas, id)
   parse value TkBBox(tour.canvas, id) with x1 y1 x2 y2
   call TkCanvasCoords tour.canvas, tour.marker, x1 - 5, y1 - 5, x2 + 5, y2 + 5
   call TkItemConfig tour.canvas, tour.marker, '-state', 'normal'
   call TkItemConfig tour.canvas, tour.caption, '-text', 'You clicked the' type 'item.'
   call note 'canvas' type
   return

resetCanvas: procedure expose tour.
   call TkItemConfig tour.canvas, tour.marker, '-state', 'hidden'
   call TkItemConfig tour.canvas, tour.caption, '-text', 'Click any item on the canvas.'
   call note 'canvas window button Reset'
   return

/* A scale moved: "mix red 200". */
mix: procedure expose tour.
   parse arg hue value
   hex = showMix()
   call note 'scale' hue value '=' hex
   return

/* The tree queues its open and close commands with the node's path. */
opened: procedure expose tour.
   parse arg node
   call TkConfig tour.treeOpen, '-text', 'Opened' node
   call note 'tree opened' node
   return

closed: procedure expose tour.
   parse arg node
   call TkConfig tour.treeOpen, '-text', 'Closed' node
   call note 'tree closed' node
   return

treeClick: procedure expose tour.
   parse arg x y
   node = TkTreeGetLabel(tour.tree, x, y)
   if node == '' then return
   call TkTreeSetSelection tour.tree, node
   call TkConfig tour.treeLabel, '-text', 'Selected:' node
   call note 'tree selected' node
   return

/* The dialogs are modal: each call returns the user's answer. */
message: procedure expose tour.
   reply = TkMessageBox('-parent', '.', '-title', 'Message box', '-icon', 'question',,
      '-type', 'yesno', '-message', 'Do you like the tour so far?')
   call TkConfig tour.answer.message, '-text', 'You answered' reply || '.'
   call note 'message box answered' reply
   return

colour: procedure expose tour.
   chosen = TkChooseColor('-parent', '.', '-title', 'Choose a colour', '-initialcolor', tour.colour)
   if chosen == '' then do
      call TkConfig tour.answer.colour, '-text', ' Cancelled.'
      call note 'colour chooser cancelled'
      return
   end
   tour.colour = chosen
   call paintSwatch chosen
   call TkConfig tour.answer.colour, '-text', ' ' || chosen
   call note 'colour chosen' chosen
   return

openFile: procedure expose tour.
   file = TkGetOpenFile('-parent', '.', '-title', 'Open a file')
   if file == '' then do
      call TkConfig tour.answer.openFile, '-text', 'Cancelled.'
      call note 'open file cancelled'
      return
   end
   size = stream(file, 'c', 'query size')
   call TkConfig tour.answer.openFile, '-text', file '('size 'bytes)'
   call note 'opened' filespec('name', file)
   return

/* Writes the lines of the log to the file chosen. */
saveFile: procedure expose tour.
   file = TkGetSaveFile('-parent', '.', '-title', 'Save the log as', '-initialfile', 'tour-log.txt',,
      '-confirmoverwrite', tour.confirm)
   if file == '' then do
      call TkConfig tour.answer.saveFile, '-text', 'Cancelled.'
      call note 'save cancelled'
      return
   end
   call stream file, 'c', 'open write replace'
   do i = 1 to tour.lines
      call lineout file, tour.logged.i
   end
   call stream file, 'c', 'close'
   call TkConfig tour.answer.saveFile, '-text', tour.lines 'lines saved in' file
   call note 'saved' tour.lines 'lines in' filespec('name', file)
   return

chooseFolder: procedure expose tour.
   folder = TkChooseDirectory('-parent', '.', '-title', 'Choose a folder', '-mustexist', 1)
   if folder == '' then do
      call TkConfig tour.answer.chooseFolder, '-text', 'Cancelled.'
      call note 'folder chooser cancelled'
      return
   end
   call TkConfig tour.answer.chooseFolder, '-text', folder
   call note 'folder chosen' filespec('name', folder)
   return

about: procedure expose tour.
   call TkMessageBox '-parent', '.', '-title', 'About', '-icon', 'info', '-type', 'ok',,
      '-message', 'The dolvan widget tour',,
      '-detail', 'A REXX program that shows every kind of widget dolvan offers.'
   call note 'about box closed'
   return

/* The themed widgets: each value is read back from its widget with TkCall. */
ttkNamed: procedure expose tour.
   call note 'ttk entry' TkCall(tour.ttkName, 'get')
   return

ttkColour: procedure expose tour.
   call note 'ttk combobox' TkCall(tour.ttkColour, 'get')
   return

ttkCount: procedure expose tour.
   call note 'ttk spinbox' TkCall(tour.ttkCount, 'get')
   return

/* The scale appends its value, a fraction; the bar shows it whole. */
ttkUrgency: procedure expose tour.
   parse arg value
   call TkCall tour.ttkBar, 'configure', '-value', value
   call note 'ttk scale' format(value, , 0) || ', progress bar' format(TkCall(tour.ttkBar, 'cget', '-value'), , 0)
   return

ttkAdd: procedure expose tour.
   name = TkCall(tour.ttkName, 'get')
   colour = TkCall(tour.ttkColour, 'get')
   count = TkCall(tour.ttkCount, 'get')
   urgency = format(TkCall(tour.ttkScale, 'get'), , 0)
   row = TkCall(tour.ttkTable, 'insert', '', 'end', '-values', TkList(name, colour, count, urgency))
   call note 'ttk button Add the order:' row '=' name || ',' count 'x' colour
   return

ttkPicked: procedure expose tour.
   row = TkCall(tour.ttkTable, 'selection')
   if row == '' then return
   call TkListItems TkCall(tour.ttkTable, 'item', row, '-values'), 'cell.'
   call note 'ttk treeview picked' cell.1 '(' || cell.0 'cells)'
   return

/* The View menu: a page by its radio button, the log by its check button. */
go: procedure expose tour.
   parse arg n
   call note 'menu View' word(tour.tabs, n) 'page'
   call TkNotebookRaise tour.nb, n
   return

toggleLog: procedure expose tour.
   if TkVar('setting(showlog)') then call TkGrid tour.side
   else call TkGridRemove tour.side
   call note 'menu View callback log' word('hidden shown', 1 + TkVar('setting(showlog)'))
   return

clearLog: procedure expose tour.
   call TkDelete tour.log, 0, 'end'
   tour.lines = 0
   call note 'button Clear log'
   return

/* Quit from the menu or Ctrl+Q, and Quit queued when the window is closed. */
quit:
   call note 'quit'
   exit 0

/* ------------------------------------------------------------------ */
/* The auto tour: Tcl timers do what a user would do, one step at a    */
/* time, and the program handles the callbacks as it always does.      */
/* ------------------------------------------------------------------ */

planAutoTour: procedure expose tour.
   call TkTcl 'wm geometry . +0+0'
   call defineAutoHelpers tour.nb
   call TkVar 'autoOpen', tour.self              /* the file the open dialog is given */
   do n = 1 to 10
      p.n = TkNotebookFrame(tour.nb, n)
   end
   tour.plan.0 = 0
   tour.step = 0
   /* Buttons */
   call plan p.1'.hello invoke'
   call plan p.1'.count invoke'
   call plan p.1'.count invoke'
   call plan p.1'.bold invoke'
   call plan p.1'.italic invoke'
   call plan p.1'.large invoke'
   /* Entries: type a name and press Return, choose a fruit, move the scale */
   call plan 'tour::tab 2'
   call plan 'tour::type' tour.nameEntry '{Ada Lovelace}; event generate' tour.nameEntry '<Return>'
   call plan tour.fruitBox 'select 3'
   call plan tour.quantityScale 'set 6'
   call plan p.2'.order invoke'
   /* Lists: click a city, click the scrollbar's down arrow, remove the city */
   call plan 'tour::tab 3'
   call plan 'tour::clickRow' tour.cities 4
   call plan 'tour::arrowDown' tour.citybar
   call plan p.3'.remove invoke'
   /* Table: select a planet, sort by moons twice */
   call plan 'tour::tab 4'
   call plan tour.table 'selection set 2'
   call plan 'tour::clickLabel' tour.table 'Moons'
   call plan 'tour::clickLabel' tour.table 'Moons'
   /* Text: follow the link to the canvas page */
   call plan 'tour::tab 5'
   call plan 'tour::clickTag' tour.textWidget 'go6'
   /* Canvas: click every item, then the button in the window item */
   do i = 1 to 8
      type = word('RECTANGLE OVAL ARC POLYGON LINE BITMAP IMAGE TEXT', i)
      call plan 'tour::clickItem' tour.canvas tour.item.type
   end
   call plan tour.canvas'.reset invoke'
   /* Scales */
   call plan 'tour::tab 7'
   call plan tour.scale.red 'set 200'
   call plan tour.scale.green 'set 120'
   call plan tour.scale.blue 'set 40'
   /* Tree: open the Earth by its box, select the Moon, close the Earth */
   call plan 'tour::tab 8'
   call plan 'tour::toggle' tour.tree 'Earth'
   call plan 'tour::clickText' tour.tree 'Moon'
   call plan 'tour::toggle' tour.tree 'Earth'
   call plan 'tour::clickText' tour.tree 'Jupiter'
   /* Dialogs: each is answered by a timer once it is on the screen */
   call plan 'tour::tab 9'
   call plan 'tour::answer .__tk__messagebox {.__tk__messagebox.yes invoke};' p.9'.message invoke'
   call plan 'tour::answer .__tk__color {tour::chooseColour #c8782a};' p.9'.colour invoke'
   call plan 'tour::answer .__tk_filedialog {tour::fileAnswer $autoOpen};' p.9'.openFile invoke'
   call plan 'tour::answer .__tk_filedialog {tour::fileAnswer [file join [pwd] tour-log.txt]};' p.9'.saveFile invoke'
   call plan 'tour::answer .__tk_choosedir {.__tk_choosedir.contents.f2.cancel invoke};',
      p.9'.chooseFolder invoke'
   /* Menus: hide and show the log, go to a page, the about box */
   call plan '.mb.view invoke 0'
   call plan '.mb.view invoke 0'
   call plan '.mb.view invoke 4'                   /* Lists page */
   call plan 'tour::answer .__tk__messagebox {.__tk__messagebox.ok invoke}; .mb.help invoke 0'
   /* Themed: type a name, choose a colour, count up twice, set the urgency,
      add the order, pick it in the table */
   call plan 'tour::tab 10'
   call plan 'tour::type' tour.ttkName '{Grace Hopper}; event generate' tour.ttkName '<Return>'
   call plan tour.ttkColour 'current 3; event generate' tour.ttkColour '<<ComboboxSelected>>'
   call plan 'event generate' tour.ttkCount '<<Increment>>'
   call plan 'event generate' tour.ttkCount '<<Increment>>'
   call plan tour.ttkScale 'set 60'
   call plan p.10'.order.add invoke'
   call plan tour.ttkTable 'selection set [lindex [' tour.ttkTable 'children {}] 0]'
   call plan '.mb.view invoke 7'                   /* Canvas page, for the screenshot */
   call plan 'tour::clickItem' tour.canvas tour.item.polygon
   call plan 'setDolvan screenshot'
   call plan '.mb.file invoke Quit'
   call TkAfter 30000, 'autoTimeout'
   call TkAfter 300, 'autoStep'
   return

plan: procedure expose tour.
   n = tour.plan.0 + 1
   tour.plan.n = arg(1)
   tour.plan.0 = n
   return

/* Runs the next step. Its callbacks are queued at once, or when Tk is next
   idle (a scale reports its value then); the next step is queued after
   both, so the program handles them before it. */
autoStep: procedure expose tour.
   tour.step = tour.step + 1
   n = tour.step
   if n > tour.plan.0 then return
   TKRC = 0                         /* set only when a call fails */
   call TkTcl tour.plan.n
   if TKRC \= 0 then do
      say 'auto step' n 'failed:' tour.plan.n
      say TkError()
      exit 1
   end
   call TkTcl 'after 60 {after idle {setDolvan autoStep}}'
   return

autoTimeout:
   say 'auto tour timed out at step' tour.step
   exit 1

/* Saves the window as the PNG file DOLVAN_SHOT names. The menubar lies
   outside the window of ".", above it, so the screen is cropped to both;
   on Windows the package's own command saves the window, menubar and
   frame included. */
screenshot: procedure expose tour.
   file = value('DOLVAN_SHOT', , 'ENVIRONMENT')
   if file == '' then return
   call TkVar 'autoShot', file
   TKRC = 0
   call TkTcl 'update idletasks; update;',
      'if {[tk windowingsystem] eq "win32"} { dolvan::Screenshot . $autoShot } else {',
      'scan [wm geometry .] {%dx%d+%d+%d} width height x y;',
      'set height [expr {[winfo rooty .] - $y + $height}];',
      'exec import -window root -crop ${width}x$height+$x+$y +repage $autoShot }'
   if TKRC \= 0 then do
      say 'screenshot failed:' translate(TkError(), ' ', '0a'x)   /* on one line */
      exit 1
   end
   return

/* On Windows Tk's dialogs are Windows' own, which no timer can answer: the
   auto mode takes the same dialogs written in Tcl, which Tk has everywhere. */
useDialogsOfTcl: procedure
   call TkTcl 'if {[tk windowingsystem] eq "win32"} {',
      'interp alias {} tk_messageBox {} ::tk::MessageBox;',
      'interp alias {} tk_chooseColor {} ::tk::dialog::color::;',
      'interp alias {} tk_getOpenFile {} ::tk::dialog::file:: open;',
      'interp alias {} tk_getSaveFile {} ::tk::dialog::file:: save;',
      'interp alias {} tk_chooseDirectory {} ::tk::dialog::file::chooseDir:: }'
   return

/* Tcl procs that act like a user: clicks at widget coordinates (the pointer
   moves there first, so that a text or a canvas knows the item under it),
   typing. */
defineAutoHelpers: procedure
   parse arg nb
   call TkTcl 'namespace eval tour {}'
   call TkTcl 'proc tour::click {w x y} {',
      'event generate $w <Motion> -x $x -y $y;',
      'event generate $w <ButtonPress-1> -x $x -y $y;',
      'event generate $w <ButtonRelease-1> -x $x -y $y }'
   call TkTcl 'proc tour::tab {n} { tour::click [Rnotebook:button' nb '$n] 5 5 }'
   call TkTcl 'proc tour::type {e text} { focus -force $e; $e delete 0 end; $e insert end $text }'
   /* the centre of a canvas item, in window coordinates */
   call TkTcl 'proc tour::clickItem {c id} {',
      'lassign [$c bbox $id] x1 y1 x2 y2;',
      'tour::click $c [expr {($x1 + $x2) / 2 - int([$c canvasx 0])}]',
                     '[expr {($y1 + $y2) / 2 - int([$c canvasy 0])}] }'
   /* a text item of a canvas (a tree label), found by its text */
   call TkTcl 'proc tour::findText {c text} {',
      'foreach id [$c find all] {',
         'if {[$c type $id] eq "text" && [$c itemcget $id -text] eq $text} { return $id } };',
      'error "no text $text on $c" }'
   call TkTcl 'proc tour::clickText {c text} { update; tour::clickItem $c [tour::findText $c $text] }'
   /* the open or close box of a tree node: the indicator image on the row of its label */
   call TkTcl 'proc tour::toggle {c text} {',
      'update; set y [lindex [$c coords [tour::findText $c $text]] 1];',
      'foreach id [$c find all] {',
         'if {[$c type $id] eq "image" && [string match *Indicator [$c itemcget $id -image]]',
             '&& [lindex [$c coords $id] 1] == $y} { return [tour::clickItem $c $id] } };',
      'error "no box for $text" }'
   call TkTcl 'proc tour::clickRow {lb i} {',
      '$lb see $i; update; lassign [$lb bbox $i] x y w h;',
      'tour::click $lb [expr {$x + 4}] [expr {$y + $h / 2}] }'
   /* On Windows a scroll bar is Windows' own control, which takes no event
      made by Tcl: the step does what its arrow does. */
   call TkTcl 'proc tour::arrowDown {sb} {',
      'if {[tk windowingsystem] eq "win32"} { return [uplevel #0 [$sb cget -command] scroll 1 units] };',
      'tour::click $sb [expr {[winfo width $sb] / 2}] [expr {[winfo height $sb] - 5}] }'
   call useDialogsOfTcl
   call TkTcl 'proc tour::clickTag {t tag} {',
      'update; lassign [$t bbox [lindex [$t tag ranges $tag] 0]] x y w h;',
      'tour::click $t [expr {$x + 3}] [expr {$y + $h / 2}] }'
   /* a column label of a multi-column listbox, found by its text */
   call TkTcl 'proc tour::clickLabel {mc text} {',
      'foreach l [winfo children $mc.header] {',
         'if {[winfo class $l] eq "Label" && [string match "$text*" [$l cget -text]]} {',
            'return [tour::click $l [expr {[winfo width $l] / 2}] 5] } };',
      'error "no label $text" }'
   /* runs the script once the dialog w is on the screen */
   call TkTcl 'proc tour::answer {w script} {',
      'if {[winfo exists $w] && [winfo ismapped $w]} { after 150 $script; return };',
      'after 50 [list tour::answer $w $script] }'
   call TkTcl 'proc tour::chooseColour {colour} {',
      'set e .__tk__color.top.sel.ent; $e delete 0 end; $e insert 0 $colour;',
      'tk::dialog::color::HandleSelEntry .__tk__color; .__tk__color.bot.ok invoke }'
   call TkTcl 'proc tour::fileAnswer {name} {',
      'set e .__tk_filedialog.contents.f2.ent; $e delete 0 end; $e insert 0 $name;',
      '.__tk_filedialog.contents.f2.ok invoke }'
   return
