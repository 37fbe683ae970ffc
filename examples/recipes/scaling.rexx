/* scaling.rexx: a window that keeps its proportions on a high-DPI screen.
   Tk converts points to pixels with "tk scaling" (pixels per point; 1.333
   on a screen of 96 dots per inch, 2.667 at 192). Sizes given in points
   follow it: fonts of a positive -size, distances such as "6p", "1c" or
   "0.5i". Sizes in pixels (a font of a negative -size, a bare number as a
   distance) stay as they are. So a program gives sizes in points and sets
   the scaling once, when it starts, or later as here (then it sets its
   named fonts again, so that every widget that shows them is laid out anew).

   Run:   dolvan examples/recipes/scaling.rexx [factor]
   The factor (1 for 96 dots per inch, 2 for 192, ...) sets the scaling at
   the start; without it Tk's own guess from the screen stays. With the word
   "auto" the program shows the window at 1x and 2x, prints what it measured
   and ends; it saves a PNG of the window at 2x when DOLVAN_SHOT names a file. */
parse arg mode factor .
if mode \== 'auto' then factor = mode
if datatype(factor, 'N') then call setScaling factor

call TkWm 'title', '.', 'Scaling'
call TkFontCreate 'title', '-family', 'Helvetica', '-size', 14, '-weight', 'bold'   /* points */
call TkFontCreate 'body', '-family', 'Helvetica', '-size', 10
call TkFontCreate 'fixed', '-family', 'Helvetica', '-size', -13                   /* pixels */
call TkFrame '.f', '-padx', '6p', '-pady', '6p'
call TkLabel '.f.title', '-text', 'Sizes in points', '-font', 'title'
call TkLabel '.f.body', '-font', 'body', '-justify', 'left'
call TkLabel '.f.fixed', '-font', 'fixed', '-text', 'This text is 13 pixels tall at any scaling.'
call TkFrame '.f.ruler', '-width', '2c', '-height', '4p', '-background', '#4a90d9'
call TkFrame '.f.buttons'
do f = 1 to 3
   call TkButton '.f.buttons.x'f, '-text', f'x', '-font', 'body', '-width', 4, '-rexx', 'zoom' f
   call TkPack '.f.buttons.x'f, '-side', 'left', '-padx', '0 4p'
end
call TkPack '.f.title', '.f.body', '.f.ruler', '.f.fixed', '.f.buttons', '-anchor', 'w', '-pady', '0 4p'
call TkPack '.f'
call describe

if mode = 'auto' then call TkAfter 300, 'auto 1'
do forever
   interpret 'call' TkWait()
end

/* Sets the scaling for a screen of 96 x factor dots per inch. */
setScaling: procedure
   call TkCall 'tk', 'scaling', arg(1) * 96 / 72
   return

zoom:
   call setScaling arg(1)
   call TkFontConfig 'title', '-size', 14       /* the same sizes, measured anew */
   call TkFontConfig 'body', '-size', 10
   call TkConfig '.f.ruler', '-width', '2c', '-height', '4p'
   call describe
   return

describe:
   perPoint = TkCall('tk', 'scaling')
   call TkConfig '.f.body', '-text', 'tk scaling is' format(perPoint, , 3) 'pixels per point,',
      format(perPoint * 72, , 0) 'dots per inch.' || '0a'x ||,
      'The blue bar is 2 cm wide:' TkWinfo('pixels', '.', '2c') 'pixels.'
   return

Quit:
   exit 0

auto:
   parse arg step
   select
      when step = 1 | step = 3 then do
         call TkCall '.f.buttons.x'word(1 . 2, step), 'invoke'
      end
      when step = 2 | step = 4 then do
         call TkCall 'update'
         x = word(1 . 2, step - 1)
         line.x = TkFontMetrics('body', '-linespace')
         pixelLine.x = TkFontMetrics('fixed', '-linespace')
         say x'x:' TkWinfo('pixels', '.', '1i') 'pixels per inch, 6p is' TkWinfo('pixels', '.', '6p'),
            'pixels, the ruler' TkWinfo('width', '.f.ruler') 'pixels wide'
         if step = 4 then do
            ratio = line.2 / line.1
            say 'the 10-point font is about twice as tall at 2x:',
               word('no yes', (ratio >= 1.6 & ratio <= 2.4) + 1)
            say 'the pixel font kept its height:' word('no yes', (pixelLine.1 = pixelLine.2) + 1)
            call screenshot
         end
      end
      otherwise call TkDestroy '.'
   end
   call TkAfter 200, 'auto' step + 1
   return

screenshot: procedure
   file = value('DOLVAN_SHOT', , 'ENVIRONMENT')
   if file == '' then return
   call TkCall 'update'
   call TkCall 'exec', 'import', '-window', TkWinfo('id', '.'), file
   return
