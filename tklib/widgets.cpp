// Evaluating the composite widget texts in a new interpreter.
#include <cstdio>

#include "tklib/interp.h"
#include "tklib/texts.h"

namespace {

struct WidgetText {
    const char *text;
    const char *widget;  // as the failure message names it
};

const WidgetText kWidgetTexts[] = {
    {kTreeText, "Tree"},           {kComboboxText1, "Combobox"},  {kComboboxText2, "Combobox"},
    {kMCListboxText1, "MCListbox"}, {kMCListboxText2, "MCListbox"}, {kNotebookText, "Rnotebook"},
};

}  // namespace

int LoadWidgetLibraries() {
    for (const WidgetText &piece : kWidgetTexts) {
        if (TclEval(TkInterpState.interp, piece.text) != 0) {
            RxPrint(stderr, "Tk_Eval for %s widget failed miserably at line %d: %s\n", piece.widget,
                    TclErrorLine(TkInterpState.interp), TclResult(TkInterpState.interp));
            return 1;
        }
    }
    return 0;
}
