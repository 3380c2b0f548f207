#pragma once
// The framework's file errors. A read or write that fails on an open file throws one of these;
// the place that dispatched the command catches it and shows GetErrorMessage().

#include <QString>
#include <exception>

class CFileException : public std::exception {
public:
    enum Cause { generic, diskFull };

    CFileException(Cause cause, const QString& strFileName, const QString& strSystemReason = {})
        : m_cause(cause), m_strFileName(strFileName), m_strSystemReason(strSystemReason)
    {}

    Cause m_cause;
    QString m_strFileName;
    QString m_strSystemReason;  // the system's own words ("No space left on device"), or empty

    // "Disk full while accessing %1." or "An unexpected error occurred while accessing %1.", with
    // the path in place of %1, and the system's reason on a line of its own when there is one.
    QString GetErrorMessage() const;
    const char* what() const noexcept override { return "file error"; }
};

// A binary archive that ended before the value it was asked for.
class CArchiveException : public CFileException {
public:
    explicit CArchiveException(const QString& strFileName) : CFileException(generic, strFileName) {}
};
