#pragma once
// The gallery: ready-made gunsights to start a design from. The program's own are installed with
// it, in a folder "gallery" beside the program or "share/kestrova/gallery" beside the folder the
// program is in (an installed prefix, and the build tree). A designer may add a folder of their
// own. An entry is a .gst file; the script NAME.ops beside NAME.gst, the kestrova-cli build
// operations it was made from, gives its title and note in two comment lines:
//   # title: Revi C/12D-style ring and cross
//   # note: Shaped after ...
// A .gst without a script is an entry named and titled after its file, with no note.

#include "base/result.h"

#include <QByteArray>
#include <QString>
#include <vector>

class CGunsightEditor;

struct CGalleryEntry {
    QString m_strName;  // the file's name without ".gst": "revi-c12d"
    QString m_strTitle;
    QString m_strNote;
    QString m_strPath;  // the .gst file
    bool m_bOwn = false;  // from the designer's own folder
};

// The program's own gallery folder, or empty when there is none beside the program.
QString ShippedGalleryFolder();
// The entries of one folder in the order of their names; a folder that is not there has none.
std::vector<CGalleryEntry> ReadGalleryFolder(const QString& strFolder, bool bOwn = false);
// The program's entries, then those of the designer's folder (none when strOwnFolder is empty).
std::vector<CGalleryEntry> ReadGallery(const QString& strOwnFolder = {});
// The title and note of a script's "# title:" and "# note:" lines; empty when it has none.
void ReadGalleryScript(const QByteArray& text, QString& strTitle, QString& strNote);

// The entry's file as it is, or the reason ("Cannot open PATH. ...") when it cannot be read.
CResult<QByteArray> ReadGalleryFile(const CGalleryEntry& entry);
// Reads the entry's gunsight into the emptied editor as a new one: nothing selected, not
// modified, and no file of its own, so Save asks for a name. The reason when the file cannot be
// read (the gunsight is then empty).
CResult<> ReadGalleryEntry(CGunsightEditor& editor, const CGalleryEntry& entry);
