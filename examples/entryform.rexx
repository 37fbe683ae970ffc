/* entryform.rexx: a data-entry form that checks its fields.
   Name, e-mail, age and country (a combobox). Each field is checked when it
   is left (and the country also when it is chosen from the list); what is
   wrong shows in red under the field. Submit is enabled only while every
   field is right.

   Run:  dolvan examples/entryform.rexx
         dolvan examples/entryform.rexx auto
   With the word "auto" it fills the fields wrongly, moving the focus from
   field to field, then rightly, submits, prints each check and ends. It saves
   a PNG of its window when DOLVAN_SHOT names a file. */
parse arg mode .
fields = 'name email age country'
labels = 'Name,E-mail,Age,Country'
countries = 'Denmark Finland France Germany Iceland Norway Sweden'
ok. = 0                                    /* ok.field: the field was right when left */

call TkWm 'title', '.', 'Registration'
call TkFrame '.f', '-padx', 12, '-pady', 12
do i = 1 to 4
   field = word(fields, i)
   parse var labels label ',' labels
   call TkLabel '.f.l'field, '-text', label, '-anchor', 'w'
   if field = 'country' then do
      call TkCombobox '.f.country', '-width', 28, '-rexx', 'chosen'
      do c = 1 to words(countries)
         call TkComboboxListInsert '.f.country', 'end', word(countries, c)
      end
      entry.field = TkComboboxSubwidget('.f.country', 'entry')
   end
   else do
      call TkEntry '.f.'field, '-width', 30
      entry.field = '.f.'field
   end
   call TkLabel '.f.m'field, '-foreground', '#c62828', '-anchor', 'w', '-font', 'Helvetica 9'
   call TkGrid '.f.l'field, '.f.'field, '-sticky', 'we', '-padx', 4
   call TkGrid 'x', '.f.m'field, '-sticky', 'we', '-padx', 4, '-pady', '0 4'
   call TkBind entry.field, '<FocusOut>', '*leave' field
end
call TkButton '.f.submit', '-text', 'Submit', '-width', 10, '-state', 'disabled', '-rexx', 'submit'
call TkLabel '.f.done', '-anchor', 'w'
call TkGrid '.f.done', '.f.submit', '-sticky', 'e', '-padx', 4, '-pady', '8 0'
call TkGridConfig '.f.done', '-sticky', 'we'
call TkGridColumnConfig '.f', 1, '-weight', 1
call TkPack '.f', '-fill', 'both', '-expand', 1

if mode = 'auto' then call TkAfter 300, 'auto 1'
do forever
   interpret 'call' TkWait()
end

/* A field was left: check it, show the message, enable Submit or not. */
leave:
   parse arg field
   message = problem(field, strip(TkGet('.f.'field)))
   ok.field = (message == '')
   call TkConfig '.f.m'field, '-text', message
   if message == '' then say field': ok'
   else say field':' message
   right = 1
   do i = 1 to words(fields)
      f = word(fields, i)
      right = right & ok.f
   end
   call TkConfig '.f.submit', '-state', word('disabled normal', right + 1)
   return

/* A country chosen from the list is checked at once. */
chosen:
   call leave 'country'
   return

/* What is wrong with a field's value, or empty when it is right. */
problem: procedure expose countries
   parse arg field, value
   select
      when value == '' then return 'Please fill in this field.'
      when field = 'name' & length(value) < 2 then return 'A name has at least two letters.'
      when field = 'email' then
         if \TkCall('regexp', '^[^@ ]+@[^@ ]+\.[a-z]{2,}$', value) then
            return 'An e-mail address looks like name@example.org.'
      when field = 'age' then
         if \datatype(value, 'W') then return 'The age is a whole number.'
         else if value < 16 | value > 120 then return 'The age must be from 16 to 120.'
      when field = 'country' then
         if wordpos(value, countries) = 0 then return 'Please choose a country from the list.'
      otherwise nop
   end
   return ''

submit:
   say 'submitted' TkGet('.f.name') '<'TkGet('.f.email')'>, age' TkGet('.f.age')',' TkGet('.f.country')
   call TkConfig '.f.done', '-text', 'Thank you,' TkGet('.f.name') || '!'
   return

Quit:
   exit 0

/* ---------------------------------------------------------------------------
   Auto mode: types into the fields and moves the focus on, as a user would. */

auto:
   parse arg step
   select
      when step = 1 then call fill 'name', ''
      when step = 2 then call fill 'email', 'ada at example'
      when step = 3 then call fill 'age', '12'
      when step = 4 then call fill 'country', 'Atlantis'
      when step = 5 then call fill 'name', 'Ada Lovelace'
      when step = 6 then call fill 'email', 'ada@example.org'
      when step = 7 then call fill 'age', 'x'
      when step = 8 then do
         call screenshot
         call fill 'name', 'Ada Lovelace'
      end
      when step = 9 then call fill 'age', '36'
      when step = 10 then call TkFocus '-force', '.f.name'         /* leaves the age */
      when step = 11 then call TkComboboxSelect '.f.country', wordpos('Norway', countries) - 1
      when step = 12 then do
         say 'Submit is' TkCget('.f.submit', '-state')
         call TkCall '.f.submit', 'invoke'
      end
      when step = 13 then call fill 'email', 'ada@'
      when step = 14 then call fill 'name', 'Ada'
      when step = 15 then say 'Submit is' TkCget('.f.submit', '-state')
      otherwise call TkDestroy '.'
   end
   call TkAfter 200, 'auto' step + 1
   return

/* Gives a field the focus (the field before it is left), types its text. */
fill:
   parse arg field, text
   call TkFocus '-force', entry.field
   call TkDelete '.f.'field, 0, 'end'
   call TkInsert '.f.'field, 'end', text
   say 'Submit is' TkCget('.f.submit', '-state')
   return

screenshot: procedure
   file = value('DOLVAN_SHOT', , 'ENVIRONMENT')
   if file == '' then return
   call TkCall 'update'
   call TkCall 'exec', 'import', '-window', TkWinfo('id', '.'), file
   return
