/*
 * Tests Document with no window attached: how changes are grouped into undo steps, how undo and
 * redo relate to the saved state, what binding a file or a template resets, and whether a failed
 * save leaves the file untouched. init builds a fresh Document before each test function, with
 * stored values A=1 and B=text. makeFile creates a real database holding the same two rows and an
 * empty parameters_backup table. rows reads the file back so a test can compare it as a plain
 * list.
 */
#include "common/document/Document.h"
#include "common/storage/Database.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <memory>

// The document without any window: its undo rules and its save transaction.
class TestDocumentModel : public QObject {
    Q_OBJECT

private slots:
    void init();
    void changesOfOneTurnAreOneStep();
    void undoAcrossSaves_data();
    void undoAcrossSaves();
    void bindingForgetsThePrevious();
    void failedWriteLeavesNothing_data();
    void failedWriteLeavesNothing();

private:
    // A plain file with parameters A=1 and B=text.
    std::unique_ptr<Database> makeFile(const QString &name);
    QStringList rows(Database &db);

    QTemporaryDir m_dir;
    // Replaced by init before each test function, so no test sees another's changes or undo
    // history.
    std::unique_ptr<Document> m_document;
};

void TestDocumentModel::init()
{
    m_document = std::make_unique<Document>();
    m_document->setStoredValues({{"A", "1"}, {"B", "text"}});
}

// Any earlier file of that name is removed first, so the create mode starts from an empty
// database. The function returns null when a statement fails, which callers check with QVERIFY.
std::unique_ptr<Database> TestDocumentModel::makeFile(const QString &name)
{
    const QString path = m_dir.filePath(name);
    QFile::remove(path);
    auto db = std::make_unique<Database>(path, false, Database::OpenMode::ReadWriteCreate);
    if (!db->executeQueries("CREATE TABLE parameters (name TEXT, value);"
                            "INSERT INTO parameters VALUES ('A', 1), ('B', 'text');"
                            "CREATE TABLE parameters_backup (name, value);"))
        return nullptr;
    return db;
}

// Lists each row as name=value in name order. "backup" is added last only while sqlite_master
// still holds the parameters_backup table, so the list shows both the data and whether that table
// survived a save. A failed query just leaves its part out.
QStringList TestDocumentModel::rows(Database &db)
{
    QStringList out;
    if (db.executeQuery("SELECT name, value FROM parameters ORDER BY name"))
        for (int r = 0; r < db.rowCount(); ++r)
            out << db.itemAt(r, 0) + "=" + db.itemAt(r, 1);
    if (db.executeQuery("SELECT name FROM sqlite_master WHERE name = 'parameters_backup'") && db.rowCount() > 0)
        out << "backup";
    return out;
}

// Three setChange calls made before the event loop runs merge into one undo step. The step's text
// is the first call's text plus a count of the other names: A and B are the two names, so it reads
// "and 1 more". The owners of A gather in the order they first changed it.
void TestDocumentModel::changesOfOneTurnAreOneStep()
{
    // Created before any change. By the time both undos are done it must hold exactly two
    // emissions, and the last must name A and B, the values of the merged step.
    QSignalSpy shown(m_document.get(), &Document::valuesChanged);
    m_document->setChange("A", "2", "Grip", "Grip: A");
    m_document->setChange("B", "other", "Grip", "Grip: B");
    m_document->setChange("A", "3", "Nucla", "Nucla: A");
    QCOMPARE(m_document->undoStack()->count(), 1);
    QCOMPARE(m_document->undoStack()->undoText(), QString("Grip: A and 1 more"));
    QCOMPARE(m_document->changeOwners("A"), QStringList({"Grip", "Nucla"}));

    // The next turn starts a step of its own.
    QCoreApplication::processEvents();
    m_document->setChange("C", "4", "Grip", "Grip: C");
    QCOMPARE(m_document->undoStack()->count(), 2);

    m_document->undoStack()->undo();
    m_document->undoStack()->undo();
    // After both undos every value again equals its stored one, so nothing is pending.
    QVERIFY(!m_document->hasChanges());
    QCOMPARE(m_document->value("A"), QString("1"));
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.last().first().toStringList(), QStringList({"A", "B"}));

    // Redo restores the merged step whole: A holds its last value 3, not the earlier 2, and both
    // owners come back.
    m_document->undoStack()->redo();
    QCOMPARE(m_document->changes(), (QMap<QString, QString> {{"A", "3"}, {"B", "other"}}));
    QCOMPARE(m_document->changeOwners("A"), QStringList({"Grip", "Nucla"}));
}

void TestDocumentModel::undoAcrossSaves_data()
{
    QTest::addColumn<QString>("absent");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QStringList>("storedAfterSave");
    // A value equal to what the file had: undo past the save brings it back.
    QTest::newRow("row kept") << QString() << "2" << QStringList({"A=2", "B=text"});
    // The value that means "no row": saving it deletes the stored row.
    QTest::newRow("row deleted") << "65535"
                                 << "65535" << QStringList({"B=text"});
}

// markSaved makes the current values the stored ones and marks the undo stack clean, but the step
// stays on the stack, so it can be undone past the save. In the "row deleted" row, saving the
// absent value 65535 drops A from storedValues, yet storedValue("A") still returns 65535.
void TestDocumentModel::undoAcrossSaves()
{
    QFETCH(QString, absent);
    QFETCH(QString, saved);
    QFETCH(QStringList, storedAfterSave);
    m_document->setAbsentValue(absent);
    m_document->setChange("A", saved, "Grip", "Grip: A");
    m_document->markSaved();
    QVERIFY(!m_document->hasChanges());
    QVERIFY(m_document->undoStack()->isClean());
    QStringList stored;
    // Iterating the map gives names in sorted order, which is the order storedAfterSave is written
    // in.
    for (auto it = m_document->storedValues().cbegin(); it != m_document->storedValues().cend(); ++it)
        stored << it.key() + "=" + it.value();
    QCOMPARE(stored, storedAfterSave);
    QCOMPARE(m_document->storedValue("A"), saved);

    // Undone past the save, the old value differs from the file's: pending again.
    m_document->undoStack()->undo();
    QCOMPARE(m_document->changes(), (QMap<QString, QString> {{"A", "1"}}));
    QCOMPARE(m_document->changeOwners("A"), QStringList {"Grip"});
    // Redone, it equals the file's value: nothing to save.
    m_document->undoStack()->redo();
    QVERIFY(!m_document->hasChanges());
    QCOMPARE(m_document->value("A"), saved);
}

// bindTemplate discards everything bindFile brought: the pending change, the undo history, the
// database, the file name and the stored values. The template's path and its version 9 take their
// place.
void TestDocumentModel::bindingForgetsThePrevious()
{
    // makeFile's unique_ptr hands the open database to the document.
    m_document->bindFile(m_dir.filePath("one.preset"), makeFile("one.preset"), 16);
    m_document->setChange("A", "2", "Grip", "Grip: A");
    m_document->bindTemplate(m_dir.filePath("template.preset"), 9);
    QVERIFY(!m_document->hasChanges());
    QCOMPARE(m_document->undoStack()->count(), 0);
    QVERIFY(!m_document->database());
    QVERIFY(m_document->fileName().isEmpty());
    QCOMPARE(m_document->templateName(), m_dir.filePath("template.preset"));
    QCOMPARE(m_document->presetVersion(), 9);
    QVERIFY(m_document->storedValues().isEmpty());

    // Save As keeps changes and history while it moves the document to a file.
    m_document->setChange("A", "2", "Grip", "Grip: A");
    m_document->moveTo(m_dir.filePath("two.preset"), makeFile("two.preset"));
    QVERIFY(m_document->templateName().isEmpty());
    QCOMPARE(m_document->fileName(), m_dir.filePath("two.preset"));
    QVERIFY(m_document->hasChanges());
    QCOMPARE(m_document->undoStack()->count(), 1);
}

// A and Z are the two pending names. The failure comes at A, at Z, or in the after callback once
// both writes have succeeded.
void TestDocumentModel::failedWriteLeavesNothing_data()
{
    QTest::addColumn<QString>("failAt"); // the change, or "after", that fails
    QTest::newRow("first change") << "A";
    QTest::newRow("last change") << "Z";
    QTest::newRow("after step") << "after";
}

// In every row writeChanges reports failure, and the file still holds A=1, B=text and the backup
// table. So any row written before the failure is undone, and the changes stay pending. After
// that, the same connection accepts a full save: A becomes 2, Z=26 is inserted, and the backup
// table is gone.
void TestDocumentModel::failedWriteLeavesNothing()
{
    QFETCH(QString, failAt);
    std::unique_ptr<Database> file = makeFile("save.preset");
    QVERIFY(file);
    m_document->setChange("A", "2", "Grip", "Grip: A");
    m_document->setChange("Z", "26", "Grip", "Grip: Z");
    QString failing = failAt;
    // Captures failing by reference, so clearing it later changes what both callbacks return
    // without rebuilding them. A is updated in place, and any other name is inserted as a new row.
    auto write = [&](Database &db, const QString &name, const QString &value) {
        return name != failing
            && (name == "A" ? db.executeQuery("UPDATE parameters SET value = ? WHERE name = ?", {value, name})
                            : db.executeQuery("INSERT INTO parameters VALUES(?, ?)", {name, value}));
    };
    auto after = [&](Database &) { return failing != "after"; };

    QVERIFY(!m_document->writeChanges(*file, write, after));
    QCOMPARE(rows(*file), QStringList({"A=1", "B=text", "backup"}));
    QVERIFY(m_document->hasChanges());

    // The same connection is outside any transaction: the next save lands whole.
    failing.clear();
    QVERIFY(m_document->writeChanges(*file, write, after));
    QCOMPARE(rows(*file), QStringList({"A=2", "B=text", "Z=26"}));
}

QTEST_GUILESS_MAIN(TestDocumentModel)
#include "tst_documentmodel.moc"
