// Where the launcher's standard error goes.  The console launcher (dolvan,
// dolvan.exe) leaves it where the system put it; the launcher without a
// console window (dolvanw.exe) keeps it in a file and shows it in a message
// box when the program ends.  One definition per launcher.
#pragma once

// Called first in main, before anything writes to standard error and before
// the REXX interpreter or Tcl starts.
void SetUpStandardError();
