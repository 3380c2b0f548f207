#pragma once
// Writing the gunsight where the user will be told whether it worked: Save, Save As, the
// Warbirds default and kestrova-cli install all go through this.

#include <QString>

class CKestrovaDoc;

// WriteGunsight with the reason when it fails: a sentence for the user in strReason, such as
// "The folder /x does not exist." or the file error's own message.
bool WriteGunsightFile(const CKestrovaDoc& doc, const QString& strPath, QString& strReason);

// Why a file that WriteGunsight refused could not be written, found by looking at the target.
QString WriteFailureReason(const QString& strPath);
