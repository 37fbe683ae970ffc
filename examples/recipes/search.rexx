/* search.rexx: finds a word in a text and highlights every match.
   The text widget's own search (through TkCall, so the word typed is one
   literal word whatever it holds) gives each match's index and, with -count,
   its length; "tag add" marks it and "tag configure" colours the tag.

   Text indexes count characters, REXX's pos() counts bytes: in the UTF-8 line
   "Jörg Müller error", pos('error', line) is 15, while the match starts at
   character 12 of the line, the index 1.12. An index made from a pos() must
   count the characters before it (charIndex below), or let Tcl do the counting.

   Run:   dolvan examples/recipes/search.rexx
   With the word "auto" the program searches itself, prints the matches and
   ends; it saves a PNG of its window when DOLVAN_SHOT names a file. */
parse arg mode .

call TkWm 'title', '.', 'Search'
call TkFrame '.bar'
call TkLabel '.bar.l', '-text', 'Find:'
call TkEntry '.bar.word', '-width', 20
call TkButton '.bar.find', '-text', 'Highlight', '-rexx', 'find'
call TkLabel '.bar.count', '-text', '', '-width', 14, '-anchor', 'w'
call TkPack '.bar.l', '.bar.word', '.bar.find', '.bar.count', '-side', 'left', '-padx', 4
call TkBind '.bar.word', '<Return>', '*find'
call TkText '.t', '-width', 44, '-height', 6, '-wrap', 'word'
call TkPack '.bar', '-fill', 'x', '-pady', 6
call TkPack '.t', '-fill', 'both', '-expand', 1, '-padx', 6, '-pady', '0 6'
call TkCall '.t', 'tag', 'configure', 'hit', '-background', '#ffe066', '-foreground', 'black'

lines = 'Jörg Müller error in the nightly build.',
   '|Zoë fixed the error; Error 42 is gone.',
   '|No errors since Tuesday ("[error]" {logged}).'
do while lines \== ''
   parse var lines line '|' lines
   call TkInsert '.t', 'end', line || '0a'x
end

if mode = 'auto' then call TkAfter 300, 'auto 1'
do forever
   interpret 'call' TkWait()
end

/* Highlights every match of the entry's text, ignoring case. */
find:
   word = TkGet('.bar.word')
   call TkCall '.t', 'tag', 'remove', 'hit', '1.0', 'end'
   found = 0
   if word \== '' then do
      start = '1.0'
      do forever
         at = TkCall('.t', 'search', '-nocase', '-count', 'length', '--', word, start, 'end')
         if at == '' then leave
         length = TkVar('length')                     /* -count left it in a Tcl variable */
         call TkCall '.t', 'tag', 'add', 'hit', at, at '+' length 'chars'
         found = found + 1
         start = at '+' length 'chars'
         if mode = 'auto' then say 'match at' at':' TkCall('.t', 'get', at, start)
      end
   end
   call TkConfig '.bar.count', '-text', found 'found'
   return

/* The text index of byte position p of line n, as pos() gives it: a UTF-8
   character is one byte that does not lie in '80'x to 'BF'x plus its
   continuation bytes, so the characters before p are the bytes before it
   less the continuation bytes among them. */
charIndex: procedure
   parse arg n, line, p
   before = left(line, p - 1)
   continuations = 0
   do b = 1 to length(before)
      if substr(before, b, 1) >= '80'x & substr(before, b, 1) <= 'BF'x then
         continuations = continuations + 1
   end
   return n'.'length(before) - continuations

Quit:
   exit 0

auto:
   parse arg step
   select
      when step = 1 then do
         line = TkGet('.t', '1.0', '1.end')
         p = pos('error', line)
         say 'pos() of error in line 1:' p', its text index:' charIndex(1, line, p)
         call type 'error'
         call TkCall '.bar.find', 'invoke'
      end
      when step = 2 then do
         call type '[error]'                             /* brackets are no Tcl here */
         call TkCall '.bar.find', 'invoke'
      end
      when step = 3 then do
         call type 'ERROR'
         call TkFocus '-force', '.bar.word'             /* key events need the focus */
         call TkEvent 'generate', '.bar.word', '<Key>', '-keysym', 'Return'
      end
      when step = 4 then do
         say 'highlighted:' TkCall('.t', 'tag', 'ranges', 'hit')
         say 'status:' TkCget('.bar.count', '-text')
         call screenshot
      end
      otherwise call TkDestroy '.'
   end
   call TkAfter 200, 'auto' step + 1
   return

type: procedure
   call TkDelete '.bar.word', 0, 'end'
   call TkInsert '.bar.word', 0, arg(1)
   return

screenshot: procedure
   file = value('DOLVAN_SHOT', , 'ENVIRONMENT')
   if file == '' then return
   call TkCall 'update'
   call TkCall 'exec', 'import', '-window', TkWinfo('id', '.'), file
   return
