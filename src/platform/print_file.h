#pragma once
// A print to a file, written like the program's other files: the printer writes to a
// temporary name beside the file, and only a complete document is renamed to the file's
// name. A failed print leaves no part of a file, and an old file of that name stays as it was.
#include <QString>

#include <memory>

class QPrinter;
class QTemporaryFile;

namespace platform {

class PrintFile {
public:
    // Points a printer that prints to a file at a temporary name in the file's folder; a
    // printer that prints on paper is left as it is. Raises NoNewFileInFolder, as a save
    // does, when the folder exists but no temporary file can be created in it.
    explicit PrintFile(QPrinter &printer);
    // The printer's file name as it was; a temporary file not yet renamed is removed.
    ~PrintFile();
    PrintFile(const PrintFile &) = delete;
    PrintFile &operator=(const PrintFile &) = delete;

    // False when the printer prints to a file that may not be replaced (read-only, not a
    // regular file) or in a folder that does not exist.
    bool ready() const;
    // The file printed to; empty for paper.
    QString fileName() const { return fileName_; }
    // After the document has ended, whether or not the printer reported a failure: raises
    // FileTooLarge when the file-size limit cut the document short (the printer does not
    // notice); else a `printed` document takes the file's name (75 when it cannot). Nothing
    // to do for paper.
    void finish(bool printed);

private:
    QPrinter &printer_;
    QString fileName_;
    QString target_;  // the file the document replaces: a symbolic link resolved
    std::unique_ptr<QTemporaryFile> temp_;
};

} // namespace platform
