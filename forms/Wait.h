// A wait inside a handler for work done outside the program, such as a
// catalogue file read by a helper process. The program has one thread and its
// handlers run one at a time, so while the wait lasts the windows keep
// painting and nothing else of the program happens: input, close requests,
// activation, timers and queued calls are held back, and reach the program,
// in their order, once the running handler lets the event loop run again.
// After a second a small window over the active form shows what is awaited,
// how far it has come and a Cancel button; a shorter wait shows nothing. The
// caller keeps its wait cursor.
//
//     forms::Wait wait(QStringLiteral("PartsNo.MDB"));
//     while (!done())
//         if (!wait.proceed(share()))
//             break; // the user asked to stop
//
// Errors: none; without a QApplication in this thread a wait does nothing.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace forms {

class Wait {
public:
    explicit Wait(QString subject);
    // Closes the progress window and hands the held events back to the event loop.
    ~Wait();
    Wait(const Wait&) = delete;
    Wait& operator=(const Wait&) = delete;

    // Lets the windows paint what is due, at most every few tens of
    // milliseconds (cheap to call on every turn of a waiting loop), and shows
    // share (0 to 1; negative: unknown) once the wait has lasted a second.
    // False once the user has asked to stop.
    bool proceed(double share);

private:
    bool m_active;
    QString m_subject;
    QElapsedTimer m_since;
    QElapsedTimer m_sincePaint;
    // The progress window, a child of the waiting form's window while shown.
    QPointer<QWidget> m_window;
};

} // namespace forms
