/* rename.rexx: renaming a tree node in place.
   A node's label is its -text (by default the last part of its path). The
   entry shows the label of the node selected (TkTreeNodeCget), and Rename or
   the Return key gives the node the entry's text (TkTreeNodeConfig with
   -text). The node keeps its path, its children, its open state and the
   selection; the program goes on naming it by its path. Any text is shown as
   typed: braces, brackets and dollar signs are never Tcl code.

   Run:   dolvan examples/recipes/rename.rexx
   With the word "auto" the program renames nodes by itself, prints what the
   tree shows and ends; it saves a PNG of its window when DOLVAN_SHOT names a
   file. */
parse arg mode .

call TkWm 'title', '.', 'Rename'
call TkTree '.tr', '-width', 260, '-height', 160
call TkFrame '.bar', '-padx', 6, '-pady', 6
call TkEntry '.bar.e', '-width', 24
call TkButton '.bar.rename', '-text', 'Rename', '-rexx', 'rename'
call TkPack '.bar.e', '.bar.rename', '-side', 'left', '-padx', 3
call TkPack '.tr', '-fill', 'both', '-expand', 1
call TkPack '.bar', '-fill', 'x'

do i = 1 to 3
   folder = word('/docs /music /photos', i)
   call TkTreeAddNode '.tr', folder
   do k = 1 to 2
      call TkTreeAddNode '.tr', folder'/'word('one two', k)
   end
end
call TkTreeOpen '.tr', '/docs'
call TkBind '.tr', '<<TreeSelect>>', '*selected'
call TkBind '.bar.e', '<Return>', '*rename'

if mode = 'auto' then call TkAfter 300, 'auto 1'
do forever
   interpret 'call' TkWait()
end

/* The user selected a node: its label goes into the entry. */
selected:
   node = TkTreeGetSelection('.tr')
   call TkDelete '.bar.e', 0, 'end'
   call TkInsert '.bar.e', 0, TkTreeNodeCget('.tr', node, '-text')
   if mode = 'auto' then say 'selected' node', the entry holds' TkGet('.bar.e')
   return

/* The selected node takes the entry's text as its label. */
rename:
   node = TkTreeGetSelection('.tr')
   if node == '' then return
   call TkTreeNodeConfig '.tr', node, '-text', TkGet('.bar.e')
   if mode = 'auto' then call report node
   return

report:
   parse arg node
   say node 'shows' TkTreeNodeCget('.tr', node, '-text')', selected' TkTreeGetSelection('.tr')
   return

Quit:
   exit 0

auto:
   parse arg step
   select
      when step = 1 then call choose '/docs'
      when step = 2 then do
         call retype 'Documents {2027} [draft] $HOME'
         call TkCall '.bar.rename', 'invoke'
      end
      when step = 3 then do
         call TkTreeOpen '.tr', '/music'
         call choose '/music/one'
      end
      when step = 4 then do
         call retype 'Zoë 😀 à la carte'
         call TkCall 'focus', '-force', '.bar.e'
         call TkCall 'update'
         call TkCall 'event', 'generate', '.bar.e', '<Return>'
      end
      when step = 5 then say 'rows:' shown()
      when step = 6 then call screenshot
      otherwise call TkDestroy '.'
   end
   call TkAfter 200, 'auto' step + 1
   return

/* Selects a node as a click does. */
choose:
   call TkTreeSetSelection '.tr', arg(1)
   call TkCall 'event', 'generate', '.tr', '<<TreeSelect>>'
   return

retype:
   call TkDelete '.bar.e', 0, 'end'
   call TkInsert '.bar.e', 0, arg(1)
   return

/* The labels drawn, top to bottom, joined by ' | '. */
shown: procedure
   call TkCall 'update'
   ids = TkCanvasFind('.tr', 'withtag', 'x')
   n = 0
   do i = 1 to words(ids)
      id = word(ids, i)
      if TkCanvasType('.tr', id) \== 'text' then iterate
      parse value TkCanvasCoords('.tr', id) with . y
      do k = n by -1 to 1 while y.k > y   /* insertion by y */
         j = k + 1; y.j = y.k; t.j = t.k
      end
      k = k + 1; y.k = y; t.k = TkCall('.tr', 'itemcget', id, '-text')
      n = n + 1
   end
   out = ''
   do k = 1 to n
      out = out '|' t.k
   end
   return substr(out, 4)

screenshot: procedure
   file = value('DOLVAN_SHOT', , 'ENVIRONMENT')
   if file == '' then return
   call TkCall 'update'
   call TkCall 'exec', 'import', '-window', TkWinfo('id', '.'), file
   return
