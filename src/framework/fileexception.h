#pragma once
// The framework's file errors. A read or write that fails on an open file throws one of these;
// the place that dispatched the command catches it and shows GetErrorMessage().

#include <QString>
#include <exception>

class CFileException : public std::exception {
public:
    enum Cause { generic, diskFull };

    CFileException(Cause cause, const QString& strFileName) : m_cause(cause), m_strFileName(strFileName) {}

    Cause m_cause;
    QString m_strFileName;

    // "Disk full while accessing %1." or "An unexpected error occurred while accessing %1.", with
    // the path in place of %1.
    QString GetErrorMessage() const;
    const char* what() const noexcept override { return "file error"; }
};

// A binary archive that ended before the value it was asked for.
class CArchiveException : public CFileException {
public:
    explicit CArchiveException(const QString& strFileName) : CFileException(generic, strFileName) {}
};
