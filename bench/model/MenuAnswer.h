/*
 * Builds the large menu answer that the menu benchmarks decode, turn into records, show or serve,
 * as one JSON text appended piece by piece. No JSON library takes part, so commas, quotes and the
 * totals written into the text have to be kept right by hand.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <random>
#include <vector>

namespace BenchMenu {

// A menu answer of 200 sub-menus holding 100 products each, with the members a server sends.
// Varied: three members picked at random are left out of each product, as real answers vary
// (a fixed seed, so every run decodes and builds the same text).
inline QByteArray menuAnswer(bool varied)
{
    // Made anew in each call, so two calls give the same text. The picks use a plain remainder
    // because the standard fixes this generator's output, but not that of its distributions.
    std::mt19937 random(20261229);
    QByteArray out = "{\"rcode\":1,\"menu_id\":\"0\",\"menu_total\":200,\"menu_list\":[";
    for (int m = 0; m < 200; ++m) {
        if (m)
            out += ',';
        const QByteArray id = QByteArray::number(m);
        // product_total must match the product loop, as menu_total above must match the outer one.
        // bench_MenuPage replaces the thumbnail host by its exact text, so a change here needs one
        // there.
        out += "{\"menu_id\":\"" + id +
               "\",\"parent_menu_id\":\"0\",\"menu_type\":\"menu\",\"title\":\"Menu " + id +
               "\",\"thumbnail\":\"http://media.example/m" + id + ".png\",\"order_number\":" + id +
               ",\"tab_type\":0,\"channel_type_id\":0,\"link\":\"\",\"menu_direction\":1,"
               "\"menu_total\":0,\"product_total\":100,\"product_list\":[";
        for (int p = 0; p < 100; ++p) {
            if (p)
                out += ',';
            // Unique over the whole answer: menu 3, product 7 gives 307, and the last is 19999.
            const QByteArray pid = QByteArray::number(m * 100 + p);
            // Each entry is a whole member without a comma, so any of them can be dropped.
            const QList<QByteArray> members = {
                "\"product_id\":\"" + pid + '"',
                "\"content_id\":" + pid,
                "\"content_type\":\"vod\"",
                "\"content_related_id\":\"\"",
                "\"content_episode_id\":\"\"",
                "\"title\":\"Product title " + pid + '"',
                "\"thumbnail\":\"http://media.example/p" + pid + ".jpg\"",
                "\"product_type\":\"content\"",
                "\"video_length\":\"5400\"",
                "\"description\":\"A description of the item that runs to a few words.\"",
                "\"countlike\":12",
                "\"countviewer\":\"340\"",
                "\"countepisode\":0",
                "\"countcomment\":3",
                "\"price\":0",
                "\"channel_type_id\":3",
                "\"status\":0",
                "\"shareable\":1",
                "\"menu_id\":\"" + id + '"',
                "\"parent_menu_id\":\"0\"",
                "\"menu_type\":\"video\"",
                "\"link\":\"\"",
                "\"addparam\":\"\"",
            };
            std::vector<bool> left(members.size(), false);
            if (varied)
                for (int k = 0; k < 3;) {
                    const std::size_t i = random() % members.size();
                    // Only a new pick counts, so exactly three go: draws of 4, 4, 9, 17 drop 4, 9
                    // and 17. With fewer than three members this would never end.
                    if (!left[i]) {
                        left[i] = true;
                        ++k;
                    }
                }
            out += '{';
            bool first = true;
            for (qsizetype i = 0; i < members.size(); ++i) {
                if (left[std::size_t(i)])
                    continue;
                // Goes by what has been written, not by the index: with member 0 left out, member
                // 1 must not start with a comma.
                if (!first)
                    out += ',';
                first = false;
                out += members.at(i);
            }
            out += '}';
        }
        out += "]}";
    }
    out += "]}";
    return out;
}

} // namespace BenchMenu
