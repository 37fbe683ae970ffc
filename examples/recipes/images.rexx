/* images.rexx: shows PNG pictures in labels and on a button.
   TkImagePhoto('name', '-file', file) reads a PNG (or GIF, or PPM) file
   into a photo image; any widget with an -image option then shows it. A
   photo can be copied at another size ("copy ... -zoom" or "-subsample"),
   and asked for its size and its pixels. A file that is missing or no
   picture gives -1, and TkError() tells why.

   Run:   dolvan examples/recipes/images.rexx [picture.png ...]
   Without files it draws a small picture itself and saves it as
   recipe-picture.png in the current folder first. With the word "auto" it
   prints what it loaded and ends; it saves a PNG of its window when
   DOLVAN_SHOT names a file. */
parse arg args
mode = ''
if word(args, 1) == 'auto' then parse var args mode args
files = strip(args)
if files == '' then files = makePicture('recipe-picture.png')

call TkWm 'title', '.', 'Pictures'
call TkFrame '.row', '-padx', 8, '-pady', 8
call TkPack '.row'
first = ''                                          /* the first picture loaded */
do i = 1 to words(files)
   file = word(files, i)
   if TkImagePhoto('picture'i, '-file', file) == -1 then do
      say 'cannot load' file':' TkError()
      iterate
   end
   width = TkCall('image', 'width', 'picture'i)
   height = TkCall('image', 'height', 'picture'i)
   if first == '' then first = 'picture'i
   say 'loaded' file':' width 'x' height 'pixels'
   call TkLabel '.row.p'i, '-image', 'picture'i, '-text', file, '-compound', 'top'
   call TkImagePhoto 'big'i                         /* an empty photo ... */
   call TkCall 'big'i, 'copy', 'picture'i, '-zoom', 2     /* ... filled at twice the size */
   call TkLabel '.row.b'i, '-image', 'big'i, '-text', 'zoomed', '-compound', 'top'
   call TkPack '.row.p'i, '.row.b'i, '-side', 'left', '-padx', 8
   say 'its top left pixel is' TkCall('picture'i, 'get', 0, 0)', the zoomed copy' ,
      TkCall('image', 'width', 'big'i) 'x' TkCall('image', 'height', 'big'i)
end
if TkImagePhoto('missing', '-file', 'no such picture.png') == -1 then
   say 'a missing file gives -1:' TkError()
call TkButton '.quit', '-text', 'Close', '-rexx', 'Quit'
if first \== '' then call TkConfig '.quit', '-image', first, '-compound', 'left'
call TkPack '.quit', '-pady', '0 8'

if mode = 'auto' then call TkAfter 300, 'auto'
do forever
   interpret 'call' TkWait()
end

/* Draws a 40 x 40 picture (four coloured squares) and saves it as a PNG. */
makePicture: procedure
   parse arg file
   call TkImagePhoto 'drawing', '-width', 40, '-height', 40
   call TkCall 'drawing', 'put', '#d9534f', '-to', 0, 0, 20, 20
   call TkCall 'drawing', 'put', '#4a90d9', '-to', 20, 0, 40, 20
   call TkCall 'drawing', 'put', '#5cb85c', '-to', 0, 20, 20, 40
   call TkCall 'drawing', 'put', '#f0ad4e', '-to', 20, 20, 40, 40
   call TkCall 'drawing', 'write', file, '-format', 'png'
   call TkCall 'image', 'delete', 'drawing'
   return file

Quit:
   exit 0

auto:
   file = value('DOLVAN_SHOT', , 'ENVIRONMENT')
   if file \== '' then do
      call TkCall 'update'
      call TkCall 'exec', 'import', '-window', TkWinfo('id', '.'), file
   end
   call TkCall '.quit', 'invoke'
   return
