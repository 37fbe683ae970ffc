// The catalogue: one row per REXX function, in the order the functions are
// registered.  A row names either the command shape and Tcl words of a simple
// function, whose handler is generated from the row, or the handler of a
// function that builds its command itself.  The function table that
// registration walks, with the names in capitals, is derived from these rows.
#include <array>
#include <cstdio>
#include <exception>
#include <new>
#include <string_view>
#include <utility>

#include "common/signals.h"
#include "tklib/builders.h"
#include "tklib/composite.h"
#include "tklib/functions.h"
#include "tklib/interp.h"

namespace {

struct CatalogueRow {
    const char *name;             // as programs spell it; registered in capitals
    Builder build = nullptr;      // the command shape of a simple function
    const char *words = nullptr;  // its Tcl words
    unsigned long min = 0, max = 0;  // accepted argument counts; max 0: no maximum
    RexxFunction own = nullptr;   // the handler of a function that builds its command itself
    bool hasOwn = false;          // (told apart without comparing function addresses when compiling)
};

constexpr CatalogueRow Own(const char *name, RexxFunction handler) {
    return {name, nullptr, nullptr, 0, 0, handler, true};
}

constexpr CatalogueRow kCatalogue[] = {
    {"TkActivate", RunQuotedSubcommand, "activate", 1, 0},
    {"TkAdd", RunItemSubcommand, "add", 2, 0},
    Own("TkAfter", TkAfter),
    {"TkBBox", RunQuotedSubcommand, "bbox", 1, 0},
    Own("TkBind", Bind<kWindowBind>),
    {"TkButton", RunCreateCommand, "button", 1, 0},
    {"TkCanvas", RunCreateCommand, "canvas", 1, 0},
    {"TkCanvasAddTag", RunQuotedSubcommand, "addtag", 1, 0},
    Own("TkCanvasArc", CanvasItem<kArc>),
    Own("TkCanvasBind", Bind<kCanvasBind>),
    Own("TkCanvasBitmap", CanvasItem<kBitmap>),
    {"TkCanvasCanvasx", RunQuotedSubcommand, "canvasx", 2, 3},
    {"TkCanvasCanvasy", RunQuotedSubcommand, "canvasy", 2, 3},
    {"TkCanvasCoords", RunQuotedSubcommand, "coords", 1, 0},
    {"TkCanvasDChars", RunQuotedSubcommand, "dchars", 3, 4},
    {"TkCanvasDTag", RunQuotedSubcommand, "dtag", 2, 3},
    {"TkCanvasDelete", RunQuotedSubcommand, "delete", 1, 0},
    {"TkCanvasFind", RunQuotedSubcommand, "find", 2, 0},
    {"TkCanvasFocus", RunQuotedSubcommand, "focus", 1, 0},
    Own("TkCanvasImage", CanvasItem<kImage>),
    Own("TkCanvasLine", CanvasItem<kLine>),
    Own("TkCanvasOval", CanvasItem<kOval>),
    Own("TkCanvasPolygon", CanvasItem<kPolygon>),
    {"TkCanvasPostscript", RunOptionSubcommand, "postscript", 1, 0},
    Own("TkCanvasRectangle", CanvasItem<kRectangle>),
    Own("TkCanvasText", CanvasItem<kText>),
    {"TkCanvasType", RunQuotedSubcommand, "type", 2, 2},
    Own("TkCanvasWindow", CanvasItem<kWindow>),
    {"TkCget", RunQuotedSubcommand, "cget", 2, 2},
    {"TkCheckButton", RunCreateCommand, "checkbutton", 1, 0},
    {"TkChooseColor", RunDialogCommand, "tk_chooseColor", 1, 0},
    {"TkChooseDirectory", RunDialogCommand, "tk_chooseDirectory", 1, 0},
    Own("TkConfig", TkConfig),
    {"TkCurSelection", RunQuotedSubcommand, "curselection", 1, 0},
    {"TkDelete", RunQuotedSubcommand, "delete", 1, 0},
    {"TkDestroy", RunBracedCommand, "destroy", 1, 0},
    Own("TkDropFuncs", TkDropFuncs),
    {"TkEntry", RunBracedCommand, "entry", 1, 0},
    Own("TkError", TkError),
    {"TkEvent", RunWordsCommand, "event", 0, 0},
    {"TkFocus", RunBracedCommand, "focus", 1, 0},
    {"TkFontActual", RunBracedCommand, "font actual", 1, 0},
    {"TkFontConfig", RunCreateCommand, "font config", 1, 0},
    {"TkFontCreate", RunCreateCommand, "font create", 1, 0},
    {"TkFontDelete", RunBracedCommand, "font delete", 1, 0},
    {"TkFontFamilies", RunWordsCommand, "font families", 0, 2},  // also with no argument: "font families"
    {"TkFontMeasure", RunBracedCommand, "font measure", 2, 4},
    {"TkFontMetrics", RunBracedCommand, "font metrics", 1, 0},
    Own("TkFontNames", TkFontNames),
    {"TkFrame", RunCreateCommand, "frame", 1, 0},
    {"TkGet", RunQuotedSubcommand, "get", 1, 0},
    {"TkGetConfig", RunQuotedSubcommand, "configure", 1, 2},
    {"TkGetOpenFile", RunDialogCommand, "tk_getOpenFile -filetypes $dolvanFileTypes", 1, 0},
    {"TkGetSaveFile", RunDialogCommand, "tk_getSaveFile -filetypes $dolvanFileTypes", 1, 0},
    {"TkGrab", RunBracedCommand, "grab", 1, 0},
    {"TkGrid", RunWordsCommand, "grid configure", 0, 0},
    {"TkGridBbox", RunBracedCommand, "grid bbox", 1, 5},
    Own("TkGridColumnConfig", GridSlotConfig<kColumnConfigure>),
    {"TkGridConfig", RunWordsCommand, "grid configure", 0, 0},
    {"TkGridForget", RunBracedCommand, "grid forget", 1, 0},
    {"TkGridInfo", RunBracedCommand, "grid info", 1, 1},
    {"TkGridLocation", RunBracedCommand, "grid location", 3, 3},
    {"TkGridPropagate", RunBracedCommand, "grid propagate", 1, 2},
    Own("TkGridRowConfig", GridSlotConfig<kRowConfigure>),
    {"TkGridRemove", RunBracedCommand, "grid remove", 1, 0},
    {"TkGridSize", RunBracedCommand, "grid size", 1, 1},
    {"TkGridSlaves", RunWordsCommand, "grid slaves", 0, 0},
    Own("TkImageBitmap", ImageCreate<kBitmapImage>),
    Own("TkImagePhoto", ImageCreate<kPhotoImage>),
    {"TkIndex", RunQuotedSubcommand, "index", 2, 2},
    {"TkInsert", RunQuotedSubcommand, "insert", 1, 0},
    {"TkItemConfig", RunItemSubcommand, "itemconfigure", 2, 0},
    {"TkLabel", RunCreateCommand, "label", 1, 0},
    {"TkListBox", RunCreateCommand, "listbox", 1, 0},
    Own("TkLoadFuncs", TkLoadFuncs),
    Own("TkLower", BareWords<kLower>),
    {"TkMenu", RunCreateCommand, "menu", 1, 0},
    {"TkMenuClone", RunQuotedSubcommand, "clone", 2, 3},
    {"TkMenuEntryCget", RunQuotedSubcommand, "entrycget", 2, 3},
    {"TkMenuEntryConfig", RunItemSubcommand, "entryconfigure", 2, 0},
    {"TkMenuInvoke", RunQuotedSubcommand, "invoke", 2, 2},
    {"TkMenuPost", RunQuotedSubcommand, "post", 3, 3},
    {"TkMenuPostCascade", RunQuotedSubcommand, "postcascade", 2, 2},
    {"TkMenuType", RunQuotedSubcommand, "type", 2, 2},
    {"TkMenuUnPost", RunQuotedSubcommand, "unpost", 1, 1},
    {"TkMenuYPosition", RunQuotedSubcommand, "yposition", 2, 2},
    {"TkMessageBox", RunDialogCommand, "tk_messageBox", 1, 0},
    {"TkNearest", RunQuotedSubcommand, "nearest", 2, 2},
    {"TkPack", RunWordsCommand, "pack", 0, 0},
    {"TkPopup", RunBracedCommand, "tk_popup", 3, 4},
    {"TkRadioButton", RunCreateCommand, "radiobutton", 1, 0},
    Own("TkRaise", BareWords<kRaise>),
    {"TkScale", RunCreateCommand, "scale", 1, 0},
    {"TkScan", RunQuotedSubcommand, "scan", 1, 0},
    {"TkScrollBar", RunCreateCommand, "scrollbar", 1, 0},
    {"TkSee", RunQuotedSubcommand, "see", 2, 2},
    {"TkSelection", RunQuotedSubcommand, "selection", 1, 0},
    {"TkSet", RunQuotedSubcommand, "set", 1, 0},
    {"TkSetFileType", RunBracedCommand, "setFileTypes", 1, 0},
    Own("TkTcl", TkTcl),
    {"TkText", RunCreateCommand, "text", 1, 0},
    {"TkTextImageCreate", RunItemSubcommand, "image create", 2, 0},
    Own("TkTextTagBind", Bind<kTextTagBind>),
    {"TkTextTagConfig", RunItemSubcommand, "tag configure", 2, 0},
    {"TkTopLevel", RunCreateCommand, "toplevel", 1, 0},
    Own("TkVar", TkVar),
    Own("TkVariable", TkVariable),
    Own("TkWait", TkWait),
    Own("TkWinfo", BareWords<kWinfo>),
    {"TkWm", RunBracedCommand, "wm", 1, 0},
    {"TkXView", RunQuotedSubcommand, "xview", 1, 0},
    {"TkYView", RunQuotedSubcommand, "yview", 1, 0},
    {"TkNotebook", RunCreateCommand, "Rnotebook:create", 1, 0},
    {"TkNotebookAddTab", RunBracedCommand, "Rnotebook:addtab", 2, 2},
    {"TkNotebookButton", RunBracedCommand, "Rnotebook:button", 2, 2},
    {"TkNotebookConfig", RunBracedCommand, "Rnotebook:config", 1, 0},
    {"TkNotebookFrame", RunBracedCommand, "Rnotebook:frame", 2, 2},
    {"TkNotebookRaise", RunBracedCommand, "Rnotebook:raise", 2, 2},
    {"TkMCListbox", RunCreateCommand, "mclistbox::mclistbox", 1, 0},
    {"TkMCListboxColumnAdd", RunItemSubcommand, "column add", 2, 0},
    {"TkMCListboxColumnCget", RunQuotedSubcommand, "column cget", 2, 0},
    {"TkMCListboxColumnConfig", RunItemSubcommand, "column configure", 2, 0},
    {"TkMCListboxColumnDelete", RunQuotedSubcommand, "column delete", 2, 2},
    {"TkMCListboxColumnNames", RunQuotedSubcommand, "column names", 1, 1},
    {"TkMCListboxColumnNearest", RunQuotedSubcommand, "column nearest", 2, 2},
    Own("TkMCListboxLabelBind", Bind<kLabelBind>),
    {"TkTree", RunCreateCommand, "Tree:create", 1, 0},
    {"TkTreeAddNode", RunTwoArgCommand, "Tree:addnode", 2, 0},  // the same text as a hand-built "Tree:addnode" command
    {"TkTreeClose", RunBracedCommand, "Tree:close", 2, 2},
    {"TkTreeDNode", RunBracedCommand, "Tree:delnode", 2, 2},
    {"TkTreeGetLabel", RunBracedCommand, "Tree:labelat", 3, 3},
    {"TkTreeGetSelection", RunBracedCommand, "Tree:getselection", 1, 1},
    {"TkTreeNodeConfig", RunTwoArgCommand, "Tree:nodeconfig", 2, 0},
    {"TkTreeOpen", RunBracedCommand, "Tree:open", 2, 2},
    {"TkTreeSetSelection", RunBracedCommand, "Tree:setselection", 2, 2},
    {"TkCombobox", RunCreateCommand, "combobox::combobox", 1, 0},
    {"TkComboboxICursor", RunQuotedSubcommand, "icursor", 2, 2},
    {"TkComboboxListDelete", RunQuotedSubcommand, "list delete", 2, 3},
    {"TkComboboxListGet", RunQuotedSubcommand, "list get", 2, 3},
    {"TkComboboxListIndex", RunQuotedSubcommand, "list index", 2, 2},
    {"TkComboboxListInsert", RunQuotedSubcommand, "list insert", 2, 0},
    {"TkComboboxListSize", RunQuotedSubcommand, "list size", 1, 1},
    {"TkComboboxSelect", RunQuotedSubcommand, "select", 2, 2},
    {"TkComboboxSubwidget", RunQuotedSubcommand, "subwidget", 1, 2},
    Own("TkCall", TkCall),
    Own("TkList", TkList),
    Own("TkListItems", TkListItems),
    {"TkTreeSee", RunBracedCommand, "Tree:see", 2, 2},
    Own("TkInsertStem", TkInsertStem),
    Own("TkComboboxListInsertStem", TkComboboxListInsertStem),
    Own("TkStrict", TkStrict),
    {"TkScrollbarAttach", RunBracedCommand, "dolvan::AttachScrollbar", 2, 2},
    {"TkMCListboxSort", RunBracedCommand, "mclistbox::sort", 2, 4},
    {"TkNotebookCurrent", RunBracedCommand, "Rnotebook:current", 1, 1},
    {"TkTreeNodeCget", RunBracedCommand, "Tree:nodecget", 3, 3},
};

constexpr std::size_t kFunctionCount = std::size(kCatalogue);

// The handler generated for a simple function: entry, clearing and the row's
// count check, then its command shape with its words.
template <std::size_t I>
APIRET APIENTRY SimpleFunction(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    constexpr const CatalogueRow &row = kCatalogue[I];
    if (!EnterTkFunction(name, argc, argv)) return 1;
    ClearPendingStatus(TkInterpState);
    if (RxCheckArgCount(name, argc, row.min, row.max) != 0) return 1;
    static constexpr FixedText kWords = FixedText::Of(row.words);
    return static_cast<APIRET>(row.build(TkInterpState, commandBuffer, name, kWords, argc, argv, value));
}

template <std::size_t I>
constexpr RexxFunction Handler() {
    if constexpr (kCatalogue[I].hasOwn)
        return kCatalogue[I].own;
    else
        return &SimpleFunction<I>;
}

// Row I's handler, behind which no C++ exception reaches the REXX
// interpreter.  A call that finds no memory is refused (REXX error 40) after
// a line on standard error, like other refused calls.
template <std::size_t I>
APIRET Guarded(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ queue, PRXSTRING value) {
    try {
        const unsigned long failures = TkFailedCalls;
        const APIRET rc = Handler<I>()(name, argc, argv, queue, value);
        if (rc == 0 && TkStrictMode && TkFailedCalls != failures) return RaiseFailedCall(kCatalogue[I].name);
        return rc;
    } catch (const std::bad_alloc &) {
        RxPrint(stderr, "%s: out of memory; the call is refused\n", name);
    } catch (const std::exception &error) {
        RxPrint(stderr, "%s: %s; the call is refused\n", name, error.what());
    }
    return 1;
}

// What is registered for row I: the guarded handler.  The whole call counts
// as outside REXX code for signals: the REXX interpreter's hangup handler
// jumps straight to the program's HALT handler, which must not happen in the
// middle of the package's calls into its API.  The call's name belongs to the
// REXX interpreter, which may free it once the call is over: no trace line
// after the call looks at it.
template <std::size_t I>
APIRET APIENTRY EntryPoint(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ queue, PRXSTRING value) {
    const OutsideRexx bracket;
    const APIRET rc = Guarded<I>(name, argc, argv, queue, value);
    RxCallName = nullptr;
    return rc;
}

// The registered name of row I: its name in capitals, computed when compiled.
template <std::size_t I>
struct ExternalName {
    static constexpr std::string_view name{kCatalogue[I].name};
    static constexpr auto text = [] {
        std::array<char, name.size() + 1> upper{};
        for (std::size_t i = 0; i < name.size(); ++i)
            upper[i] = name[i] >= 'a' && name[i] <= 'z' ? static_cast<char>(name[i] - 'a' + 'A') : name[i];
        return upper;
    }();
};

template <std::size_t... I>
constexpr std::array<RxFunctionEntry, kFunctionCount + 1> MakeFunctionTable(std::index_sequence<I...>) {
    return {{{ExternalName<I>::text.data(), &EntryPoint<I>, kCatalogue[I].name,
              std::string_view(kCatalogue[I].name) == "TkLoadFuncs" ? 0 : 1}...,
             {nullptr, nullptr, nullptr, 0}}};
}

constexpr auto kFunctionTable = MakeFunctionTable(std::make_index_sequence<kFunctionCount>());

}  // namespace

const RxFunctionEntry *const RxFunctionTable = kFunctionTable.data();
