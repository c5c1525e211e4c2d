// The property panel's cost per selection: building the rows of its largest row set
// (a single-line text item: two groups, nineteen rows, two lists of 45 effects) with the
// grid view's items for them, and refreshing the largest set that is refreshed in place
// (an Office Word item, mask -1), each timed in pairs beside one paint of the panel (the
// grid view at the dock's size, 200 x 600, showing those rows) from the same run. Every
// text comes through the host's language service, as in the player. Prints the medians
// and the median per-pair ratio. "--picture FILE" saves that paint as a picture.

#include "Dunmoray/model/LineTXTPropertyImpl.h"
#include "Dunmoray/model/OfficePropertyImpl.h"
#include "Silvaro/PanelCore.h"
#include "Silvaro/PropertyPanel.h"
#include "common/IMultilingualInterface.h"
#include "common/widgets/PropertyGridView.h"
#include "support/InProcessHost.h"
#include "support/LanguageServiceStub.h"
#include "support/ServicePlugin.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <map>
#include <string>

namespace {

// The panel's English language file, served as the language plug-in serves it.
class FileLanguage final : public testsupport::LanguageServiceStub {
public:
    explicit FileLanguage(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QString content = QString::fromUtf8(file.readAll());
        static const QRegularExpression item(QStringLiteral("<item name=\"([^\"]+)\">([^<]*)</item>"));
        for (auto it = item.globalMatch(content); it.hasNext();) {
            const auto match = it.next();
            m_texts[match.captured(1).toStdWString()] = match.captured(2).toStdWString();
        }
    }
    size_t Count() const { return m_texts.size(); }
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int GetString(const wchar_t*, const wchar_t* key, wchar_t* buffer, int size) override
    {
        const auto found = m_texts.find(key);
        if (found == m_texts.end() || static_cast<int>(found->second.size()) >= size)
            return 0;
        std::wcscpy(buffer, found->second.c_str());
        return 1;
    }

private:
    std::map<std::wstring, std::wstring> m_texts;
};

class NoDialogs final : public silvaro::IPanelServices {
public:
    std::optional<COLORREF> ChooseColour(COLORREF) override { return std::nullopt; }
    std::optional<LOGFONTW> ChooseFont(const LOGFONTW&) override { return std::nullopt; }
    std::optional<std::wstring> ChooseFile(const std::wstring&) override { return std::nullopt; }
    bool OpenEditor(silvaro::EditorKind, IProperty*) override { return false; }
};

double Microseconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

void Report(const char* what, const benchsupport::Paired& paired)
{
    std::printf("%-44s %9.1f us   one paint of the panel %9.1f us   ratio %6.2f   (median of %d pairs, spread "
                "%.2f-%.2f)\n",
                what, paired.subject, paired.baseline, paired.ratio, paired.pairs, paired.lowest, paired.highest);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FileLanguage language(QStringLiteral(SILVARO_LANGUAGE_FILE));
    if (language.Count() == 0) {
        std::fprintf(stderr, "cannot read %s\n", SILVARO_LANGUAGE_FILE);
        return 1;
    }
    InProcessHost host;
    ServicePlugin languagePlugin{"2D5BF83A-F6FE-42e8-8FCD-3FA4770B3C51", IID_MULTILINGUAL, &language};
    host.Register(&languagePlugin);
    SetPluginHost(&host);

    NoDialogs dialogs;
    QWidget dock;  // before the panel: the panel leaves it before it goes
    silvaro::CPropertyPanel panel(&dialogs);
    dock.resize(200, 600);
    panel.CreateWindow(&dock, 0, 0, 200, 600, false);
    dock.show();
    CLineTXTPropertyImpl line;
    line.SetPlayStyle(1);
    COfficePropertyImpl word(OFFICE_WORD);
    QImage canvas(200, 600, QImage::Format_ARGB32_Premultiplied);
    const auto paint = [&] { panel.render(&canvas); };

    // "--picture FILE" saves what the panel shows of the single-line text item.
    if (argc > 2 && std::string(argv[1]) == "--picture") {
        panel.ShowProperty(&line, -1);
        panel.View()->Flush();
        paint();
        const bool saved = canvas.save(QString::fromLocal8Bit(argv[2]));
        panel.setParent(nullptr);
        SetPluginHost(nullptr);
        return saved ? 0 : 1;
    }
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 201;
    Report("build: single-line text rows (largest set)", benchsupport::TimePairs(
                                                             pairs,
                                                             [&] {
                                                                 return Microseconds([&] {
                                                                     panel.SetCurrent(nullptr);
                                                                     panel.ShowProperty(&line, -1);
                                                                     panel.View()->Flush();
                                                                 });
                                                             },
                                                             [&] { return Microseconds(paint); }));
    panel.SetCurrent(nullptr);
    panel.ShowProperty(&word, -1);
    panel.View()->Flush();
    Report("refresh: Office Word rows, mask -1", benchsupport::TimePairs(
                                                     pairs,
                                                     [&] {
                                                         return Microseconds([&] { panel.UpdateProperty(&word, -1); });
                                                     },
                                                     [&] { return Microseconds(paint); }));
    panel.setParent(nullptr);
    SetPluginHost(nullptr);
    return 0;
}
