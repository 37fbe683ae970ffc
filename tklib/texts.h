// The Tcl texts carried inside the program, embedded from their .tcl files
// when the program is built.
#pragma once

extern const char kStartupScript[];   // tklib/startup.tcl
extern const char kIconScript[];      // dolvan::SetIcon with common/icon/dolvan-<size>.png
extern const char kWaitScript[];      // tklib/wait.tcl
extern const char kTreeText[];        // widgets/tree.tcl
extern const char kComboboxText1[];   // widgets/combobox-1.tcl
extern const char kComboboxText2[];   // widgets/combobox-2.tcl
extern const char kMCListboxText1[];  // widgets/mclistbox-1.tcl
extern const char kMCListboxText2[];  // widgets/mclistbox-2.tcl
extern const char kNotebookText[];    // widgets/notebook.tcl
