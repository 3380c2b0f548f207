#pragma once
// How an operation that can fail says so: it returns a CResult, which holds either the value or
// a CFailure, the failure's kind and the message the player reads. Whoever can go on despite the
// failure looks at the kind; whoever cannot passes the failure on or shows its message.
//
// The message is kept as the bytes the player is shown (UTF-8): kestrova-cli writes a word of its
// input back as it was given, even where that is no UTF-8, and the editor's texts come out of
// Message() as they went in.

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

enum class EFailure {
    // Reading a file.
    cannotOpen,  // missing, not permitted, ...: the system's reason is given
    notRegular,  // a pipe, a device, a socket or a folder under the name (also when saving)
    cannotRead,  // opened, but reading it failed
    // Saving a file.
    noSuchFolder,  // the folder the file goes into is not there
    notAFolder,  // ... or is a file
    folderHasName,  // the name is a folder's
    refused,  // the system would not look at the name (too long, ...)
    readOnly,  // the file may not be written
    permissionDenied,  // the file could not be opened for writing (the folder may not be written, ...)
    diskFull,  // the write itself failed
    notReplaced,  // the new file did not take the old one's place
    // Reading a text.
    badInput,  // a line or a value that does not say what it must
};

class CFailure {
public:
    CFailure(EFailure kind, const QString& strMessage) : m_kind(kind), m_message(strMessage.toUtf8()) {}
    CFailure(EFailure kind, std::string_view message)
        : m_kind(kind), m_message(message.data(), qsizetype(message.size()))
    {}
    CFailure(EFailure kind, const char* pszMessage) : CFailure(kind, std::string_view(pszMessage)) {}

    EFailure Kind() const { return m_kind; }
    QString Message() const { return QString::fromUtf8(m_message); }
    // The message's bytes, as a command-line tool writes them.
    std::string MessageBytes() const { return m_message.toStdString(); }

private:
    EFailure m_kind;
    QByteArray m_message;
};

// A value of type T or the failure that stopped it. CResult<> (void) is success or a failure.
template <class T = void>
class [[nodiscard]] CResult {
public:
    CResult(T value) : m_value(std::in_place_index<0>, std::move(value)) {}
    CResult(CFailure failure) : m_value(std::in_place_index<1>, std::move(failure)) {}

    bool Ok() const { return m_value.index() == 0; }
    explicit operator bool() const { return Ok(); }

    // Only when Ok().
    T& Value() { return std::get<0>(m_value); }
    const T& Value() const { return std::get<0>(m_value); }
    // Only when not Ok().
    const CFailure& Failure() const { return std::get<1>(m_value); }

private:
    std::variant<T, CFailure> m_value;
};

template <>
class [[nodiscard]] CResult<void> {
public:
    CResult() = default;
    CResult(CFailure failure) : m_failure(std::move(failure)) {}

    bool Ok() const { return !m_failure; }
    explicit operator bool() const { return Ok(); }

    // Only when not Ok().
    const CFailure& Failure() const { return *m_failure; }

private:
    std::optional<CFailure> m_failure;
};
