/* form.rexx: a conference registration form in a notebook of three pages.
   Page "Attendee" asks for name, e-mail and age; page "Tickets" offers
   comboboxes for the country, the ticket type, the number of tickets and a
   workshop; page "Summary" shows what was entered, the total price and the
   Submit button. Every field is checked (required, number ranges, the shape
   of an e-mail address) when it is left and when Next is pressed; a message
   in red appears under each wrong field and the status line at the bottom
   says what to do. The summary page opens only when pages 1 and 2 are right.

   Run:   dolvan examples/form.rexx
   With the word "auto" the program fills the form itself, first with wrong
   values and then with right ones, submits it, prints one line per action it
   saw and ends. If DOLVAN_SHOT names a file, it saves a PNG of the window
   there (the Tickets page with its messages). */
parse arg mode .

/* What the form offers. */
countries = 'Austria|Belgium|Canada|Denmark|France|Germany|Ireland|Italy|Japan|',
   || 'Netherlands|Norway|Spain|Sweden|Switzerland|United Kingdom|United States'
/* Prices by ticket type and workshop; these tails are upper case (STUDENT,
   TK_LAYOUTS), so ticketPrice and workshopFee look them up in upper case. */
price.Student = 90;  price.Standard = 250;  price.Supporter = 400
workshops = 'None|REXX for beginners|Tk layouts|Canvas graphics'
fee.None = 0;  fee.REXX_for_beginners = 60;  fee.Tk_layouts = 60;  fee.Canvas_graphics = 80
tabs = 'Attendee Tickets Summary'
fields. = ''                              /* the names of the fields on each page */
combos = ''                               /* the names of the fields that are comboboxes */

call buildWindow
current = 0                               /* the page shown; the notebook queues "page 1" at once */
sent = 0                                  /* 1 once the registration was submitted */

if mode = 'auto' then call TkAfter 400, 'auto 1'

/* The main loop: every user action arrives as a queued command. A combobox
   appends its value, which the user may have typed at any length, so its
   command is parsed rather than interpreted. */
do forever
   parse value TkWait() with action rest
   if action == 'chosen' then call chosen rest
   else interpret 'call' action rest
end

/* ------------------------------------------------------------------ */
/* Building the window.                                                */

buildWindow:
   call TkWm 'title', '.', 'Conference registration'
   call TkConfig '.', '-padx', 12, '-pady', 12
   call TkFontCreate 'messageFont', '-size', 9
   call TkFontCreate 'titleFont', '-size', 12, '-weight', 'bold'

   nb = TkNotebook('.nb', '-tabs', tabs, '-rexx', 'page')
   page.1 = TkNotebookFrame(nb, 1)
   page.2 = TkNotebookFrame(nb, 2)
   page.3 = TkNotebookFrame(nb, 3)
   do p = 1 to 3
      call TkConfig page.p, '-padx', 14, '-pady', 10
   end

   /* Page 1: the attendee. */
   call heading 1, 'Who is coming?'
   call field 1, 'name',  'Full name', 'entry'
   call field 1, 'email', 'E-mail',    'entry'
   call field 1, 'age',   'Age',       'entry', 6
   call TkLabel page.1'.hint', '-text', 'All fields are required.', '-fg', '#555555'
   call TkGrid page.1'.hint', '-row', rows.1, '-column', 1, '-sticky', 'w', '-pady', '6 0'

   /* Page 2: the tickets, chosen with comboboxes. */
   call heading 2, 'Which tickets?'
   call field 2, 'country',  'Country',           'combo', 24
   call field 2, 'ticket',   'Ticket type',       'combo', 24
   call field 2, 'count',    'Number of tickets', 'combo', 6
   call TkLabel page.2'.price', '-text', '', '-fg', '#555555'    /* beside it: the price */
   call TkGrid page.2'.price', '-row', rows.2 - 2, '-column', 2, '-sticky', 'w', '-padx', '8 0'
   call field 2, 'workshop', 'Workshop',          'combo', 24
   list = countries
   do while list \== ''
      parse var list item '|' list
      call TkComboboxListInsert widget('country'), 'end', item
   end
   call TkComboboxListInsert widget('ticket'), 'end', 'Student', 'Standard', 'Supporter'
   do n = 1 to 10
      call TkComboboxListInsert widget('count'), 'end', n
   end
   list = workshops
   do while list \== ''
      parse var list item '|' list
      call TkComboboxListInsert widget('workshop'), 'end', item
   end
   call TkConfig widget('ticket'), '-editable', 0         /* chosen from the list only */
   call TkConfig widget('workshop'), '-editable', 0, '-value', 'None'
   call TkInsert widget('count'), 0, 1
   do f = 1 to words(combos)                 /* callbacks only now: setting values above queues nothing */
      name = word(combos, f)
      call TkConfig w.name, '-rexx', 'chosen'
   end

   /* Page 3: the summary, the terms and the Submit step. */
   call heading 3, 'Please check your registration'
   shown = 'name email age country tickets workshop total'
   captions = 'Name|E-mail|Age|Country|Tickets|Workshop|Total price'
   do i = 1 to words(shown)
      parse var captions caption '|' captions
      item = word(shown, i)
      call TkLabel page.3'.k'item, '-text', caption':'
      call TkLabel page.3'.v'item, '-text', '', '-anchor', 'w'
      call TkGrid page.3'.k'item, page.3'.v'item, '-sticky', 'w', '-padx', '0 12', '-pady', 1
   end
   call TkConfig page.3'.vtotal', '-font', 'titleFont'
   call TkCheckButton page.3'.terms', '-text', 'I accept the terms and conditions',,
      '-variable', 'terms', '-rexx', 'check terms'
   call TkVar 'terms', 0
   call TkLabel page.3'.termsError', '-text', '', '-fg', '#b00020', '-font', 'messageFont'
   call TkGrid page.3'.terms', '-columnspan', 2, '-sticky', 'w', '-pady', '10 0'
   call TkGrid page.3'.termsError', '-columnspan', 2, '-sticky', 'w', '-padx', '24 0'
   name = 'terms'
   err.name = page.3'.termsError'

   /* The status line and the buttons under the notebook. */
   call TkFrame '.bar'
   call TkLabel '.bar.status', '-text', 'Fill in the form, then press Next.', '-anchor', 'w', '-width', 52
   call TkButton '.bar.back', '-text', '< Back', '-width', 8, '-rexx', 'back'
   call TkButton '.bar.next', '-text', 'Next >', '-width', 8, '-rexx', 'next'
   call TkPack '.bar.next', '.bar.back', '-side', 'right', '-padx', '6 0'
   call TkPack '.bar.status', '-side', 'left', '-fill', 'x', '-expand', 1
   call TkPack nb, '-fill', 'both', '-expand', 1
   call TkPack '.bar', '-fill', 'x', '-pady', '10 0'
   return

/* A bold line at the top of page p. */
heading: procedure expose page. rows.
   parse arg p, text
   call TkLabel page.p'.title', '-text', text, '-font', 'titleFont'
   call TkGrid page.p'.title', '-row', 0, '-column', 0, '-columnspan', 3, '-sticky', 'w', '-pady', '0 8'
   rows.p = 1
   return

/* One field on page p: its caption, an entry or a combobox, and under it the
   label that shows its error. Fields are named; w.name is the input widget
   and err.name its error label (always looked up through a variable, as the
   names are lower case). */
field: procedure expose page. rows. w. err. fieldOf. fields. combos
   parse arg p, name, caption, kind, width
   if width == '' then width = 30
   path = page.p'.'name
   call TkLabel path'Caption', '-text', caption':'
   if kind == 'entry' then do
      call TkEntry path, '-width', width
      call TkBind path, '<FocusOut>', '*check' name        /* leaving a field checks it */
      call TkBind path, '<Return>', '*next'
   end
   else do
      call TkCombobox path, '-width', width
      combos = combos name
   end
   call TkLabel path'Error', '-text', '', '-fg', '#b00020', '-font', 'messageFont'
   row = rows.p
   call TkGrid path'Caption', '-row', row, '-column', 0, '-sticky', 'w', '-padx', '0 12'
   call TkGrid path, '-row', row, '-column', 1, '-sticky', 'w'
   call TkGrid path'Error', '-row', row + 1, '-column', 1, '-columnspan', 2, '-sticky', 'w', '-pady', '0 4'
   rows.p = row + 2
   w.name = path
   err.name = path'Error'
   fieldOf.path = name
   fields.p = fields.p name
   return

/* ------------------------------------------------------------------ */
/* The user's actions.                                                 */

/* The notebook shows page n (a tab clicked, Next or Back). It raises the shown
   page again when its tabs change size, so only a change of page counts. */
page:
   parse arg n
   if n = current then return
   if n = 3 then do
      bad = firstWrongPage()
      if bad > 0 then do
         call status 'error', 'The summary needs pages 1 and 2 complete: see the marked fields.'
         say 'summary refused: page' bad 'has errors'
         call TkNotebookRaise nb, bad                     /* queues "page" bad */
         return
      end
      call fillSummary
   end
   current = n
   say 'page' n '('word(tabs, n)')'
   if sent then return                                   /* looking around after Submit */
   call TkConfig '.bar.back', '-state', word('disabled normal', 1 + (n > 1))
   if n = 3 then call TkConfig '.bar.next', '-text', 'Submit', '-rexx', 'submit'
   else call TkConfig '.bar.next', '-text', 'Next >', '-rexx', 'next'
   if n < 3 then call status 'info', 'Page' n 'of 3: fill in the fields, then press Next.'
   else call status 'info', 'Check the summary, accept the terms and press Submit.'
   return

/* Next: the current page must be right before the next one opens. */
next:
   if current = 3 then return
   wrong = checkPage(current)
   if wrong = 0 then call TkNotebookRaise nb, current + 1
   else do
      if wrong = 1 then call status 'error', 'One field on this page needs attention.'
      else call status 'error', wrong 'fields on this page need attention.'
      say 'stayed on page' current':' wrong 'wrong'
   end
   return

back:
   if current > 1 then call TkNotebookRaise nb, current - 1
   return

/* A field was left (or the terms box clicked): check it alone. An empty field
   that shows no message yet stays quiet until Next. */
check:
   parse arg name
   if name == 'terms' then do
      if TkVar('terms') then call mark 'terms', ''
      return
   end
   problem = validate(name)
   if problem \== '' & input(name) == '' & TkCget(err.name, '-text') == '' then return
   call mark name, problem
   return

/* A combobox got a new value: from its list, typed and left, or Return. */
chosen:
   parse arg '"' path .
   name = fieldOf.path
   say 'chose' name':' TkGet(path)
   call mark name, validate(name)
   call showPrice
   return

/* Submit: everything once more, and the terms. */
submit:
   bad = firstWrongPage()                               /* as on the way to the summary */
   if bad > 0 then do
      call status 'error', 'Page' bad 'needs attention before you submit.'
      call TkNotebookRaise nb, bad
      return
   end
   if TkVar('terms') \= 1 then do
      call mark 'terms', 'Please accept the terms to register.'
      call status 'error', 'One thing is missing: the terms.'
      return
   end
   call mark 'terms', ''
   summary = input('name') '<'input('email')'>,' ticketText() || ',' total() 'EUR'
   sent = 1
   call status 'done', 'Registration sent. Thank you!'
   call TkConfig '.bar.next', '-state', 'disabled'
   call TkConfig '.bar.back', '-state', 'disabled'
   say 'submitted' summary
   return

Quit:
   say 'closed'
   exit 0

/* The input widget of a field, and its text without the blanks around it. */
widget: procedure expose w.
   parse arg name
   return w.name

input: procedure expose w.
   parse arg name
   return strip(TkGet(w.name))

/* ------------------------------------------------------------------ */
/* Checking the fields.                                                */

/* The message for a wrong field, or an empty text when it is right. */
validate: procedure expose w. countries
   parse arg name
   value = input(name)
   select
      when name == 'name' then do
         if value == '' then return 'Please enter your name.'
         if words(value) < 2 then return 'Please give your first and last name.'
      end
      when name == 'email' then return checkEmail(value)
      when name == 'age' then return checkNumber(value, 16, 120, 'Age')
      when name == 'country' then do
         if value == '' then return 'Please choose your country.'
         if pos('|'translate(value)'|', '|'translate(countries)'|') = 0 then
            return 'Please choose a country from the list.'
      end
      when name == 'ticket' then
         if value == '' then return 'Please choose a ticket type.'
      when name == 'count' then return checkNumber(value, 1, 10, 'The number of tickets')
      otherwise nop
   end
   return ''

/* Required, a whole number, within lo to hi. */
checkNumber: procedure
   parse arg value, lo, hi, what
   if value == '' then return what 'is required.'
   if \datatype(value, 'W') then return what 'must be a whole number from' lo 'to' hi'.'
   if value < lo | value > hi then return what 'must be from' lo 'to' hi'.'
   return ''

/* The shape of an e-mail address: one @, a name before it, and a domain
   after it made of at least two dot-separated parts, no blanks. */
checkEmail: procedure
   parse arg address
   if address == '' then return 'Please enter your e-mail address.'
   shape = 'An e-mail address looks like name@example.org.'
   if verify(address, ' ,;<>()[]"', 'M') > 0 then return shape
   parse var address local '@' domain
   if local == '' | domain == '' | pos('@', domain) > 0 then return shape
   if pos('.', domain) = 0 | pos('..', domain) > 0 then return shape
   if left(domain, 1) == '.' | right(domain, 1) == '.' then return shape
   return ''

/* Shows or clears the message of a field. */
mark: procedure expose w. err.
   parse arg name, problem
   call TkConfig err.name, '-text', problem
   if name \== 'terms' then                               /* the check box has no background to mark */
      call TkConfig w.name, '-background', word('white #fff0f0', 1 + (problem \== ''))
   if problem \== '' then say 'invalid' name':' problem
   return

/* Checks every field of page p, marks them, and gives the number wrong. */
checkPage: procedure expose w. err. fields. countries
   parse arg p
   wrong = 0
   do i = 1 to words(fields.p)
      name = word(fields.p, i)
      problem = validate(name)
      call mark name, problem
      wrong = wrong + (problem \== '')
   end
   return wrong

/* The first of pages 1 and 2 with a wrong field, or 0. */
firstWrongPage:
   do p = 1 to 2
      if checkPage(p) > 0 then return p
   end
   return 0

/* ------------------------------------------------------------------ */
/* Prices, the summary and the status line.                            */

/* The price of one ticket of the chosen type, and the fee of the workshop. */
ticketPrice: procedure expose w. price.
   key = translate(input('ticket'))                     /* STUDENT, STANDARD ... */
   return price.key

workshopFee: procedure expose w. fee.
   key = translate(translate(input('workshop')), '_', ' ')          /* NONE, TK_LAYOUTS ... */
   return fee.key

ticketText:
   return input('count') 'x' input('ticket')

total:
   return input('count') * ticketPrice() + workshopFee()

/* The price note beside the number of tickets, when both are right. */
showPrice:
   if validate('ticket') == '' & validate('count') == '' then
      call TkConfig page.2'.price', '-text', 'x' ticketPrice() 'EUR =' input('count') * ticketPrice() 'EUR'
   else call TkConfig page.2'.price', '-text', ''
   return

fillSummary:
   do i = 1 to 4
      item = word('name email age country', i)
      call TkConfig page.3'.v'item, '-text', input(item)
   end
   call TkConfig page.3'.vtickets', '-text', ticketText() '('ticketPrice() 'EUR each)'
   call TkConfig page.3'.vworkshop', '-text', input('workshop') '('workshopFee() 'EUR)'
   call TkConfig page.3'.vtotal', '-text', total() 'EUR'
   say 'summary:' ticketText()',' input('workshop')',' total() 'EUR'
   return

/* The status line: kind is info, error or done. */
status: procedure
   parse arg kind, text
   colour = word('black #b00020 #1b6e20', wordpos(kind, 'info error done'))
   call TkConfig '.bar.status', '-text', text, '-fg', colour
   return

/* ------------------------------------------------------------------ */
/* Auto mode: one step per timer, each doing what a user would do.     */

auto:
   parse arg step
   select
      when step = 1 then call press '.bar.next'              /* Next on an empty page */
      when step = 2 then do                                  /* wrong values */
         call type 'name', 'Ada Lovelace'
         call type 'email', 'ada.example.org'
         call TkEvent 'generate', widget('email'), '<FocusOut>'      /* the user leaves the field */
         call type 'age', 12
         call press '.bar.next'
      end
      when step = 3 then do                                  /* corrected */
         call type 'email', 'ada@example.org'
         call type 'age', 36
         call press '.bar.next'
      end
      when step = 4 then                                     /* a click on the Summary tab, too early */
         call TkEvent 'generate', TkNotebookButton(nb, 3), '<ButtonPress-1>'
      when step = 5 then do                                  /* wrong choices on the Tickets page */
         call TkComboboxSelect widget('ticket'), 1                  /* Standard */
         call type 'country', 'Atlantis'
         call TkEvent 'generate', widget('country')'.entry', '<FocusOut>'
         call type 'count', 25
         call TkEvent 'generate', widget('count')'.entry', '<FocusOut>'
         call press '.bar.next'
      end
      when step = 6 then call screenshot                     /* the Tickets page with its messages */
      when step = 7 then do                                  /* right choices */
         call TkComboboxSelect widget('country'), 10                /* Norway */
         call TkComboboxSelect widget('count'), 2                   /* 3 */
         call TkComboboxSelect widget('workshop'), 2                /* Tk layouts */
         call press '.bar.next'
      end
      when step = 8 then call press '.bar.next'              /* Submit without the terms */
      when step = 9 then do
         call press page.3'.terms'
         call press '.bar.next'
      end
      otherwise call TkDestroy '.'                           /* closing the window queues Quit */
   end
   call TkAfter 300, 'auto' step + 1
   return

/* Types text into field name, replacing what is there. */
type: procedure expose w.
   parse arg name, text
   entry = w.name
   if TkWinfo('class', entry) == 'Combobox' then entry = entry'.entry'
   call TkDelete entry, 0, 'end'
   call TkInsert entry, 0, text
   return

press: procedure
   call TkCall arg(1), 'invoke'
   return

/* Saves a PNG of the window when DOLVAN_SHOT names a file. */
screenshot: procedure
   file = value('DOLVAN_SHOT', , 'ENVIRONMENT')
   if file == '' then return
   call TkTcl 'update idletasks; after 200; update'
   call TkCall 'exec', 'import', '-window', TkWinfo('id', '.'), file
   return
