// A document of the browser build: the record, its undo history and the view state of one board
// element, named by a handle (web/triqcore.cpp hands them out). The editor page adds what it
// keeps beside the document (web/editorcore.cpp) as an extension that lives and dies with it.
#pragma once

#include "commands/commandtable.h"
#include "commands/viewstate.h"
#include "record/clientdoc.h"
#include "record/undohistory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class WebDocExtension {
public:
    virtual ~WebDocExtension() = default;
};

struct WebDoc {
    CClientDoc doc;
    CUndoHistory history{doc};
    CViewState view;
    // The commands run here without a host: those of files, printing and the window are off.
    CommandContext commands{doc, view, &history, nullptr};
    std::string text;           // the last text handed out
    std::vector<int32_t> frame; // the last view handed out
    uint32_t kept = 0;          // of the last record opened: the entries read
    uint32_t claimed = 0;       // and the count its file states (up to 2^32 - 1)
    std::string message;        // what the user is told of it
    // Last, so that it goes first: it may hold on to the members above.
    std::unique_ptr<WebDocExtension> extension;
};

// The document of a handle, nullptr for none.
WebDoc* FindWebDoc(int handle);
