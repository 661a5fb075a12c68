// Another program on the same display for the end-to-end cases: it drags files to Zarn, or takes
// the files Zarn drags to it, through the desktop's drag and drop.
//
//   dnd_peer source STATE URL_OR_PATH...   a window "Drag source": a press and a move drag the
//                                          items out as a `text/uri-list` (an item that starts
//                                          with '#' goes as a comment line); STATE records
//                                          "started" once the drag runs, "accepted" while a
//                                          target takes the items and "ended ACTION" when the
//                                          drag is over
//   dnd_peer target RECORD                 a window "Drop target": RECORD receives the URL list
//                                          and the plain text of what is dropped on it, and
//                                          RECORD.over is made while a drag is over it and holds
//                                          the number of positions of the drag it has answered

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QSaveFile>
#include <QUrl>
#include <QWidget>

#include <memory>

namespace {

void writeFile(const QString& path, const QByteArray& contents)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(contents);
        file.commit();
    }
}

class Source : public QWidget {
public:
    Source(QString state, QByteArray uriList) : m_state(std::move(state)), m_uriList(std::move(uriList))
    {
        setWindowTitle("Drag source");
    }

protected:
    void mousePressEvent(QMouseEvent*) override { m_pressed = true; }
    void mouseMoveEvent(QMouseEvent*) override
    {
        if (!m_pressed)
            return;
        m_pressed = false;
        auto* data = new QMimeData;
        data->setData("text/uri-list", m_uriList);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        connect(drag, &QDrag::actionChanged, this, [this](Qt::DropAction action) {
            writeFile(m_state, action == Qt::IgnoreAction ? "refused" : "accepted");
        });
        writeFile(m_state, "started");
        const Qt::DropAction done = drag->exec(Qt::CopyAction);
        writeFile(m_state, "ended " + QByteArray::number(static_cast<int>(done)));
    }

private:
    QString m_state;
    QByteArray m_uriList;
    bool m_pressed = false;
};

class Target : public QWidget {
public:
    explicit Target(QString record) : m_record(std::move(record))
    {
        setWindowTitle("Drop target");
        setAcceptDrops(true);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        m_positions = 0;
        writeFile(m_record + ".over", "0");
        event->acceptProposedAction();
    }
    // The answer to a position goes to the drag's source once this returns.
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        event->acceptProposedAction();
        writeFile(m_record + ".over", QByteArray::number(++m_positions));
    }
    void dropEvent(QDropEvent* event) override
    {
        const QMimeData* data = event->mimeData();
        writeFile(m_record, "uri-list:\n" + data->data("text/uri-list") + "\ntext:\n" + data->text().toUtf8() + "\n");
        event->acceptProposedAction();
    }

private:
    QString m_record;
    int m_positions = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    std::unique_ptr<QWidget> window;
    if (args[1] == "source") {
        // One line an item, as the format has it; an item starting with '#' is a comment line.
        QByteArray uriList;
        for (const QString& item : args.mid(3)) {
            const bool comment = item.startsWith('#');
            uriList +=
                comment ? item.toUtf8() : (item.contains("://") ? QUrl(item) : QUrl::fromLocalFile(item)).toEncoded();
            uriList += "\r\n";
        }
        window = std::make_unique<Source>(args[2], uriList);
    } else if (args[1] == "target") {
        window = std::make_unique<Target>(args[2]);
    } else {
        return 2;
    }
    window->setGeometry(800, 100, 300, 200);
    window->show();
    return app.exec();
}
