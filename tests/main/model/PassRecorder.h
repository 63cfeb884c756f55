#pragma once
// A pass target that records what a colorize pass gives it, for the model's tests.

#include <QString>
#include <functional>
#include <vector>

#include "PassTarget.h"

struct PassRecorder : vantrel::PassTarget {
    struct Run {
        qsizetype start;
        qsizetype length;
        vantrel::ColorValue color;
        bool operator==(const Run&) const = default;
    };

    QStringList calls;  // the kinds of call, in order, each kind once in a row
    QString progressText;
    QString html;
    QString previewText;
    QString face;
    vantrel::ColorValue background = 0;
    vantrel::TextEffects effects;
    std::vector<Run> runs;
    QString finishText;
    // Run once, from the first HTML piece: while the pass is under way.
    std::function<void()> duringPass;

    void PassStarting(const QString& text) override {
        note(QStringLiteral("starting"));
        progressText = text;
    }
    void PreviewStarting(const QString& text, const QString& previewFace, vantrel::ColorValue color,
                         const vantrel::TextEffects& shownEffects) override {
        note(QStringLiteral("preview"));
        previewText = text;
        face = previewFace;
        background = color;
        effects = shownEffects;
    }
    void PreviewColors(qsizetype start, qsizetype length, vantrel::ColorValue color) override {
        note(QStringLiteral("colours"));
        runs.push_back({start, length, color});
    }
    void HtmlPiece(QStringView piece) override {
        note(QStringLiteral("html"));
        html += piece;
        if (duringPass) {
            std::exchange(duringPass, {})();
        }
    }
    void PassProgress(const QString&, int) override { note(QStringLiteral("progress")); }
    void PassFinished(const QString& text) override {
        note(QStringLiteral("finished"));
        finishText = text;
    }
    void PassFailed() override { note(QStringLiteral("failed")); }

    // The colour of every unit of the preview text as the runs give it (0xFFFFFFFF: none).
    std::vector<vantrel::ColorValue> UnitColors() const {
        std::vector<vantrel::ColorValue> colors(std::size_t(previewText.size()), 0xFFFFFFFF);
        for (const Run& run : runs) {
            for (qsizetype i = run.start; i < run.start + run.length; ++i) {
                colors[std::size_t(i)] = run.color;
            }
        }
        return colors;
    }

  private:
    void note(const QString& kind) {
        if (calls.isEmpty() || calls.constLast() != kind) {
            calls.append(kind);
        }
    }
};
