# Cross-builds Regina REXX for 64-bit Windows with mingw-w64: regina.dll (its
# SAA interface, thread-safe), regina.exe, and the message files.  Regina's
# own makefiles for mingw are out of date; this one follows the object list of
# its Visual C++ makefile, char unsigned as there (/J): a byte FF is no end of file.
#   make -f regina.mk SRCDIR=<regina source> PREFIX=<install folder>
HERE := $(dir $(lastword $(MAKEFILE_LIST)))
CC = x86_64-w64-mingw32-gcc
HOSTCC = cc
include $(SRCDIR)/regina.ver

DLLFILES = funcs builtin error variable extstack rexxbif interprt debug dbgfuncs memory parsing files \
           misc unxfuncs arxfuncs cmsfuncs os2funcs shell rexxext stack tracing interp cmath convert \
           strengs library strmath signals macros envir expr instore yaccsrc lexsrc wrappers options \
           os_win rexx client rexxsaa mt_win64 time64 os_other mygetopt
# The clock of time('E') and time('L') is gettimeofday, which mingw-w64 has
# (Regina's settings for it say otherwise): without it they move once a second.
CFLAGS = -O2 -funsigned-char -DWIN32 -DWIN64 -DHAVE_PROTO -DHAVE_GETTIMEOFDAY -DRXSOCKET=5757 -D_CRT_SECURE_NO_WARNINGS \
         -DREGINA_VERSION_DATE=\"$(VER_DATE)\" -DREGINA_VERSION_MAJOR=\"$(VER_MAJOR)\" \
         -DREGINA_VERSION_MINOR=\"$(VER_MINOR)\" -DREGINA_VERSION_RELEASE=\"$(VER_RELEASE)\" \
         -DREGINA_VERSION_SUPP=\"\" -DREGINA_BITS=64 -DDYNAMIC -I$(SRCDIR) -w
LDFLAGS = -static -s

all: regina.dll regina.exe mtb

%.o: $(SRCDIR)/%.c
	$(CC) $(CFLAGS) -c $< -o $@

%.o: $(SRCDIR)/contrib/%.c
	$(CC) $(CFLAGS) -I$(SRCDIR)/contrib -c $< -o $@

interprt.o: $(SRCDIR)/interprt.c  # Visual C++ has a min macro of its own
	$(CC) $(CFLAGS) '-Dmin(a,b)=((a)<(b)?(a):(b))' -c $< -o $@

rexx.o: $(SRCDIR)/rexx.c  # as the library's entry, not the command's
	$(CC) $(CFLAGS) -DRXLIB -c $< -o $@

# GNU ld takes one EXPORTS section with all the names.
regina.def: $(SRCDIR)/regina_w64_dll.def
	{ echo "LIBRARY regina"; echo "EXPORTS"; sed -n 's/^EXPORTS *//p' $<; } > $@

regina.dll: $(DLLFILES:=.o) regina.def
	$(CC) -shared -o $@ $(DLLFILES:=.o) regina.def -Wl,--out-implib,libregina.dll.a $(LDFLAGS) -ladvapi32 -lws2_32

# regina.exe has the manifest of dolvan.exe: UTF-8 as its ANSI code page, DPI
# awareness, Common Controls 6.
MANIFEST = $(HERE)../../common/windows/dolvan.manifest
regina.res: $(MANIFEST)
	cp $(MANIFEST) dolvan.manifest
	echo '1 24 "dolvan.manifest"' > regina.rc
	x86_64-w64-mingw32-windres regina.rc -O coff -o $@

binary-streams.o: $(HERE)binary-streams.c
	$(CC) -O2 -c $< -o $@

regina.exe: regina.o binary-streams.o regina.res regina.dll
	$(CC) -o $@ regina.o binary-streams.o regina.res libregina.dll.a $(LDFLAGS)

# The message compiler runs here: built for this system, with what its
# headers would learn from a configure run.
HOSTFLAGS = -DHAVE_SETJMP_H -DHAVE_STDLIB_H -DHAVE_STRING_H -DHAVE_UNISTD_H -DHAVE_MEMCPY -DHAVE_MEMMOVE \
            -DHAVE_LIMITS_H -DHAVE_SIGNAL_H -DHAVE_FCNTL_H -DHAVE_STRERROR -DHAVE_VSPRINTF
msgcmp: $(SRCDIR)/msgcmp.c
	$(HOSTCC) -O2 $(HOSTFLAGS) -I$(SRCDIR) -w $< -o $@

mtb: msgcmp
	./msgcmp $(wildcard $(SRCDIR)/*.mts) && touch mtb

install: all
	mkdir -p $(PREFIX)/bin $(PREFIX)/lib $(PREFIX)/include
	cp regina.dll regina.exe *.mtb $(PREFIX)/bin/
	cp libregina.dll.a $(PREFIX)/lib/
	cp $(SRCDIR)/rexxsaa.h $(PREFIX)/include/

.PHONY: all install
