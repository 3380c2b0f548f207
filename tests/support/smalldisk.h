#pragma once
// A real, nearly full disk: a tmpfs of a few pages (4 KiB each) mounted on a folder for as long
// as the object lives; each file takes at least one. Mounting takes root, which is how CI runs; elsewhere the test that needs it skips.

#include <QByteArray>
#include <QFile>
#include <QString>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <unistd.h>
#endif

class CSmallDisk {
public:
    // Mounts on strFolder, which must exist and be empty.
    explicit CSmallDisk(const QString& strFolder, int nPages = 1) : m_path(QFile::encodeName(strFolder))
    {
#ifdef Q_OS_LINUX
        const QByteArray options = "size=" + QByteArray::number(4 * nPages) + "k,mode=0777";
        m_bMounted = ::mount("tmpfs", m_path.constData(), "tmpfs", 0, options.constData()) == 0;
#else
        (void)nPages;
#endif
    }
    ~CSmallDisk()
    {
#ifdef Q_OS_LINUX
        if (m_bMounted)
            ::umount2(m_path.constData(), MNT_DETACH);
#endif
    }
    CSmallDisk(const CSmallDisk&) = delete;
    CSmallDisk& operator=(const CSmallDisk&) = delete;

    bool IsMounted() const { return m_bMounted; }
    // Why there is no small disk here, or empty when there should be one and the mount failed.
    static QString WhyNone()
    {
#ifdef Q_OS_LINUX
        return ::geteuid() == 0 ? QString() : QStringLiteral("mounting a small disk takes root");
#else
        return QStringLiteral("no tmpfs to mount");
#endif
    }

private:
    QByteArray m_path;
    bool m_bMounted = false;
};

// Skips the test where no small disk can be had, and fails it where one should have been.
#define REQUIRE_SMALL_DISK(disk)                          \
    do {                                                  \
        if (!(disk).IsMounted()) {                        \
            if (!CSmallDisk::WhyNone().isEmpty())         \
                QSKIP(qPrintable(CSmallDisk::WhyNone())); \
            QFAIL("a tmpfs could not be mounted");        \
        }                                                 \
    } while (false)
