// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstddef>
#include <memory>

#include "windows/controls/x_selection.h"

class QSocketNotifier;

// The clipboard's text for a paste, read without holding up the window. request() returns at
// once; the answer comes through answered(), from the event loop, which runs while the owner of
// the clipboard takes its time. An owner that stays silent for silence_limit (counted afresh
// whenever a piece of the text arrives) gets Outcome::silent.
//
// On X (Qt's "xcb" platform) the text is read through a connection of the reader's own
// (XSelectionRead), so a silent owner holds up nothing of the window. Elsewhere, and on X while
// the program itself owns the clipboard, Qt's clipboard is read, and its answer is given before
// request() returns, as is any answer known without asking the owner (nobody owns it).
//
// Use: connect answered(), call request() for each paste; abandon() (Escape) or destroying the
// reader drops a read under way, and its owner's late answer is then never delivered.
//
// A reader made for Purpose::formats asks instead whether the clipboard is offered as text, from
// the list of formats its owner gives (on X, its TARGETS; elsewhere Qt's hasText()), and answers
// through offered(): Offer::unknown when the owner stayed silent, refused the list or the
// connection broke, Offer::no_text when nobody owns the clipboard.
class ClipboardReader : public QObject {
    Q_OBJECT
public:
    enum class Source { qt_clipboard, x_selection };
    enum class Purpose { text, formats };
    enum class Outcome {
        text,       // the text, in UTF-8; empty when the clipboard holds no text at all
        silent,     // the owner did not answer in time, refused, or gave an empty text
        too_large,  // the text has more than `limit` bytes
    };
    Q_ENUM(Outcome)
    enum class Offer { text, no_text, unknown };
    Q_ENUM(Offer)
    // How long an owner may stay silent before the read is given up.
    static constexpr std::chrono::milliseconds silence_limit{2000};
    // The most bytes of a list of formats read (16384 formats).
    static constexpr std::size_t formats_limit = 64 << 10;

    // Reads through X when Qt runs on X, else through Qt's clipboard; texts over `limit` bytes
    // are refused.
    explicit ClipboardReader(std::size_t limit, QObject* parent = nullptr,
                             Purpose purpose = Purpose::text);
    // Reads from `source`; for x_selection, on `display` (empty: $DISPLAY).
    ClipboardReader(std::size_t limit, Source source, const QByteArray& display,
                    std::chrono::milliseconds silence = silence_limit, QObject* parent = nullptr,
                    Purpose purpose = Purpose::text);
    ~ClipboardReader() override;

    // Starts a read; returns false, doing nothing, while one is under way.
    bool request();
    bool pending() const { return read_ != nullptr; }
    // Drops the read under way, if any: nothing is delivered for it.
    void abandon();

signals:
    void answered(const QByteArray& text, ClipboardReader::Outcome outcome);
    void offered(ClipboardReader::Offer offer);

private:
    void read_qt_clipboard();
    void take_events();
    void take_formats(XSelectionRead::State state, bool offers_text);
    void finish_read();
    void deliver(const QByteArray& text, Outcome outcome);

    std::size_t limit_;
    Source source_;
    Purpose purpose_;
    QByteArray display_;
    std::unique_ptr<XSelectionRead> read_;
    QSocketNotifier* notifier_ = nullptr;
    QTimer deadline_;
};
