#pragma once

// What the console shows for each model of the fake processor when it is the one processor on
// the wire, the same in every end-to-end program that runs one model; each program's own row
// of a model derives from it and adds what that program needs.

#include <QByteArray>

#include <cstddef>

namespace kavtest {

struct ShownModel {
    const char *model = nullptr;    // the fake's model
    const char *plugin = nullptr;   // the plug-in the host routes the machine id to
    const char *first = nullptr;    // the plug-in whose page config.ini shows first
    const char *row = nullptr;      // the device list's name for the processor
    const char *titleBar = nullptr; // the class of the plug-in's title bar
    const char *title = nullptr;    // the name the plug-in gives the processor
};

inline const ShownModel kShownModels[] = {
    {"r9555", "R9555Plugin", "256Plugin", "R3555-1", "KAV_R9555TitleBar", "R3555"},
    {"led281", "281Plugin", "256Plugin", "LED_G281-1", "Led_281TitleBar", "LED-G281"},
    {"led281-nine", "281Plugin", "256Plugin", "LED_GX81_C-1", "Led_281TitleBar", "LED-GX81_C"},
    {"led152s", "152sPlugin", "281Plugin", "LED-G152-1", "Led_152TitleBar", "LED-G152"},
    {"ledg481", "152sPlugin", "281Plugin", "LED-305HPlus-1", "Led_152TitleBar", "LED-305HPlus"},
    {"led285", "285Plugin", "256Plugin", "LED_G285-1", "Led_285TitleBar", "LED-G285"},
    {"led335plusb", "335plus_B_Plugin", "256Plugin", "LED-335DPlus-B-1", "Led_285TitleBar", "LED-G335PS_B"},
    {"led256", "256Plugin", "285Plugin", "LED_G256-1", "Led_256TitleBar", "LED-G256"},
};

// The shown row of `model`; one with no model (which no lookup finds) for an unknown name.
inline ShownModel shown(const char *model)
{
    for (const ShownModel &m : kShownModels) {
        if (qstrcmp(m.model, model) == 0)
            return m;
    }
    return ShownModel();
}

// The row of `rows` whose text member `key` is `name`, or null.
template <class Row, std::size_t N, class Key>
const Row *rowWhere(const Row (&rows)[N], Key key, const QByteArray &name)
{
    for (const Row &r : rows) {
        if (r.*key && name == r.*key)
            return &r;
    }
    return nullptr;
}

// The row of `rows` for `model`, or null.
template <class Row, std::size_t N>
const Row *rowOfModel(const Row (&rows)[N], const QByteArray &model)
{
    return rowWhere(rows, &Row::model, model);
}

} // namespace kavtest
