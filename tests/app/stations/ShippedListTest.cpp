// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "ShippedList.h"

#include "../components/QStringPrinter.h"

namespace
{

// A missing or unreadable file reads as an empty array, which compares unequal to any content the
// test expects.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Overwrites any earlier content. A failed ASSERT here ends only this helper, not the calling
// test.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A fixed moment whose date and time are formatted into the damaged copy's name, so the expected
// paths can be written out in full.
const QDateTime kWhen(QDate(2026, 12, 13), QTime(1, 2, 3));

TEST(ShippedList, FoundWhereTheLauncherAndAnInstallOrBuildKeepItNeverInTheWorkingFolder)
{
    // With the variable unset, only the layout beside the program folder is searched.
    qunsetenv("TAVREL_SHARE_DIR");
    // A program folder with share/tavrel beside it, as installed and as built.
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    // The tree mirrors both an install and a build: bin for the program and share/tavrel beside it
    // for the list.
    const QDir root(tree.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("share/tavrel")));
    const QString bin = root.filePath(QStringLiteral("bin"));
    const QString installed = root.filePath(QStringLiteral("share/tavrel/DravikDXCC.ini"));
    EXPECT_TRUE(FindShippedDatabase(bin).isEmpty()) << "a folder without the list is passed over";
    Write(installed, "installed");
    // Results are canonical paths, so the expected path is made canonical too before comparing.
    EXPECT_EQ(FindShippedDatabase(bin), QFileInfo(installed).canonicalFilePath());

    // The launcher's folder comes first.
    QTemporaryDir share;
    ASSERT_TRUE(share.isValid());
    // The variable points at a folder that does not yet hold the list, so the search falls through
    // to the installed copy.
    qputenv("TAVREL_SHARE_DIR", share.path().toLocal8Bit());
    EXPECT_EQ(FindShippedDatabase(bin), QFileInfo(installed).canonicalFilePath());
    Write(share.filePath(QStringLiteral("DravikDXCC.ini")), "shipped");
    // Once the launcher's folder holds the list, it wins over the installed copy.
    EXPECT_EQ(FindShippedDatabase(bin),
              QFileInfo(share.filePath(QStringLiteral("DravikDXCC.ini"))).canonicalFilePath());
    // Unset so later tests do not inherit the launcher's folder.
    qunsetenv("TAVREL_SHARE_DIR");

    // The working folder's copy is the one that may be damaged: never taken.
    const QString previous = QDir::currentPath();
    // The working folder now holds a list, and the program folder does not exist, so an empty
    // result shows the working folder is never searched.
    ASSERT_TRUE(QDir::setCurrent(share.path()));
    EXPECT_TRUE(FindShippedDatabase(share.path() + QStringLiteral("/nowhere/bin")).isEmpty());
    QDir::setCurrent(previous);
}

TEST(ShippedList, DamagedCopyGetsAFreeNameBesideIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString list = dir.filePath(QStringLiteral("DravikDXCC.ini"));
    // The damaged name is the list's stem, ".damaged-", the date, a dash and the time, then the
    // original extension.
    const QString first = dir.filePath(QStringLiteral("DravikDXCC.damaged-20261213-010203.ini"));
    EXPECT_EQ(DamagedCopyPath(list, kWhen), first);
    // Once that name is taken, a "-2" suffix is added before the extension.
    Write(first, "earlier");
    EXPECT_EQ(DamagedCopyPath(list, kWhen),
              dir.filePath(QStringLiteral("DravikDXCC.damaged-20261213-010203-2.ini")));
}

TEST(ShippedList, RestoreKeepsTheDamagedFileAndPutsTheShippedOneInPlace)
{
    QTemporaryDir dir, share;
    ASSERT_TRUE(dir.isValid() && share.isValid());
    const QString list = dir.filePath(QStringLiteral("DravikDXCC.ini"));
    const QString shipped = share.filePath(QStringLiteral("DravikDXCC.ini"));
    // The name for the damaged copy is chosen before either file exists.
    const QString kept = DamagedCopyPath(list, kWhen);
    Write(list, "[Grid]\r\nbroken");
    Write(shipped, "[Grid]\r\nAbsoluteRowCount=1000\r\n");

    const RestoreResult restored = RestoreShippedDatabase(list, kept, shipped);
    ASSERT_TRUE(restored.ok) << restored.message.toStdString();
    // After a restore the list holds the shipped bytes and the damaged bytes are kept under the
    // new name, so nothing is lost.
    EXPECT_EQ(Bytes(list), Bytes(shipped));
    EXPECT_EQ(Bytes(kept), QByteArray("[Grid]\r\nbroken"));
}

TEST(ShippedList, AFailedRestoreChangesNothing)
{
    QTemporaryDir dir, share;
    ASSERT_TRUE(dir.isValid() && share.isValid());
    const QString list = dir.filePath(QStringLiteral("DravikDXCC.ini"));
    const QString shipped = share.filePath(QStringLiteral("DravikDXCC.ini"));
    const QString kept = DamagedCopyPath(list, kWhen);
    Write(list, "broken");

    // The cases run in order against the same files: the second one adds a shipped list and then
    // occupies the kept name.
    struct Case {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"no shipped list", [] {}},
        {"kept name taken",
         [&] {
             Write(shipped, "shipped");
             // With the kept name already taken, the restore must refuse rather than overwrite
             // that file.
             Write(kept, "other");
         }},
    };
    for (const Case& c : cases) {
        c.arrange();
        const RestoreResult restored = RestoreShippedDatabase(list, kept, shipped);
        EXPECT_FALSE(restored.ok) << c.what;
        EXPECT_FALSE(restored.message.isEmpty()) << c.what;
        // Whatever the reason for failing, the damaged list keeps its content.
        EXPECT_EQ(Bytes(list), QByteArray("broken")) << c.what;
    }
    // The file already at the kept name was not overwritten either.
    EXPECT_EQ(Bytes(kept), QByteArray("other"));
}

} // namespace
