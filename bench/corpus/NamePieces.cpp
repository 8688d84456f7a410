/*
 * Defines the fixed UTF-8 word lists as constexpr arrays of string_view and groups them into two
 * NamePieces sets, Latin and Cyrillic, whose spans point at those arrays. The accessors return
 * references and spans to these namespace-scope objects, which last for the whole program, so a
 * caller may keep a pointer to a set, as CardWriter's Person does. The mail and organisation lists
 * are not part of either set and are shared by both.
 */
#include "NamePieces.h"

#include <array>

namespace tarnwick::bench {
namespace {

using std::string_view_literals::operator""sv;

// A given name is one start plus one end, e.g. Bé + lanne gives Bélanne, so 18 starts and 14 ends
// make 252 Latin given names.
constexpr std::array kLatinGivenStarts = {"Bé"sv,  "Dá"sv,  "Fé"sv, "Lö"sv, "Mà"sv,   "Nø"sv,
                                          "Ré"sv,  "Sø"sv,  "Tî"sv, "Vä"sv, "Zé"sv,   "Ela"sv,
                                          "Ori"sv, "Cla"sv, "Jó"sv, "Ka"sv, "Ülri"sv, "Åse"sv};
constexpr std::array kLatinGivenEnds = {"lanne"sv, "rik"sv, "lia"sv,  "mond"sv, "ène"sv,
                                        "ård"sv,   "nço"sv, "ska"sv,  "vin"sv,  "rèse"sv,
                                        "tan"sv,   "düs"sv, "mira"sv, "ël"sv};
// 15 family starts and 12 ends make 180 Latin family names.
constexpr std::array kLatinFamilyStarts = {"Ãr"sv,  "Bel"sv, "Dré"sv,  "Fön"sv, "Grä"sv,
                                           "Hél"sv, "Kø"sv,  "Lüt"sv,  "Mé"sv,  "Rós"sv,
                                           "Stå"sv, "Vél"sv, "Quin"sv, "Ždá"sv, "Øst"sv};
constexpr std::array kLatinFamilyEnds = {"venard"sv, "marçon"sv, "dorff"sv, "skål"sv,
                                         "bérg"sv,   "linez"sv,  "ová"sv,   "sen"sv,
                                         "ière"sv,   "hoëk"sv,   "mølle"sv, "ańczyk"sv};
constexpr std::array kLatinStreets = {"Rue des Tillœuls"sv, "Vélmarweg"sv,   "Calle Ñandúrio"sv,
                                      "Östra Fårgatan"sv,   "Via Lúcerna"sv, "Brêmstraße"sv,
                                      "Aleja Różanów"sv,    "Quai Dorélan"sv};
constexpr std::array kLatinTowns = {"Sëlbrück"sv,  "Maréval"sv, "Ørnholm"sv, "Castelàra"sv,
                                    "Lüdenfort"sv, "Vézenay"sv, "Kråkvik"sv, "Požarno"sv};
constexpr std::array kLatinCountries = {"Frénovia"sv, "Østmark"sv, "Valdoría"sv, "Gränland"sv};
// Each note is written whole as a NOTE value, mixing languages and non-ASCII punctuation within
// one line.
constexpr std::array kLatinNotes = {
    "Met at the Vézenay café, prefers e-mail after 18:00"sv,
    "Anniversaire le 3 mai — apporter des crêpes"sv,
    "Schlüssel für das Gartenhaus liegt unter dem Topf"sv,
    "Llamar antes del mediodía; habla español y français"sv,
    "Customer since 2011; invoices go to the office address"sv,
};

// 12 by 8 given pieces and 10 by 8 family pieces make 96 Cyrillic given names and 80 family names.
constexpr std::array kCyrillicGivenStarts = {"Ми"sv, "Ла"sv,  "Бо"sv,  "Ве"sv, "Зо"sv, "Ки"sv,
                                             "Ру"sv, "Све"sv, "Яро"sv, "Ге"sv, "Ти"sv, "Дра"sv};
constexpr std::array kCyrillicGivenEnds = {"лана"sv, "рина"sv,  "дослав"sv, "нимир"sv,
                                           "вера"sv, "слава"sv, "гор"sv,    "мила"sv};
constexpr std::array kCyrillicFamilyStarts = {"Вол"sv, "Дор"sv, "Кир"sv, "Лем"sv, "Мар"sv,
                                              "Сол"sv, "Тар"sv, "Жел"sv, "Щер"sv, "Юр"sv};
constexpr std::array kCyrillicFamilyEnds = {"аньев"sv, "енко"sv, "овский"sv, "ина"sv,
                                            "еев"sv,   "ская"sv, "ович"sv,   "уков"sv};
constexpr std::array kCyrillicStreets = {"ул. Берёзовая"sv, "пр. Звёздный"sv, "ул. Ольховая"sv,
                                         "пер. Тихий"sv};
constexpr std::array kCyrillicTowns = {"Новоречье"sv, "Светлогорск-на-Ольше"sv, "Малиновка"sv,
                                       "Зареченск"sv};
constexpr std::array kCyrillicCountries = {"Северия"sv, "Ольмерия"sv};
constexpr std::array kCyrillicNotes = {
    "Позвонить после обеда, пишет на e-mail редко"sv,
    "День рождения в июле; любит чай с мёдом"sv,
    "Коллега по проекту «Журавль», офис на третьем этаже"sv,
};

// ASCII only. An address local part uses two to four of these 15 syllables, a dot, then two more.
constexpr std::array kMailSyllables = {"lo"sv,  "dar"sv, "ve"sv,  "mi"sv,  "ka"sv,
                                       "sor"sv, "tel"sv, "nu"sv,  "bri"sv, "es"sv,
                                       "ol"sv,  "zan"sv, "qui"sv, "ra"sv,  "fen"sv};
// Every domain lies under the reserved example names.
constexpr std::array kMailDomains = {"post.example"sv, "mail.example.org"sv, "velmar.example.net"sv,
                                     "example.com"sv,  "ostmark.example"sv,  "inbox.example.eu"sv};
// Shared by both sets, so a Latin person may get the Cyrillic organisation, and a Cyrillic person
// a Latin one.
constexpr std::array kOrganisations = {"Brêmwerk GmbH"sv, "Coopérative Lúcerna"sv,
                                       "ООО «Звёздный путь»"sv, "Kråkvik Fiskeri AS"sv,
                                       "Studio Ñandú"sv};

// Aggregate initialisation follows NamePieces' member order. All members share one type, so
// swapping two arguments would still compile and silently mix their roles.
const NamePieces kLatin{kLatinGivenStarts, kLatinGivenEnds, kLatinFamilyStarts, kLatinFamilyEnds,
                        kLatinStreets,     kLatinTowns,     kLatinCountries,    kLatinNotes};
const NamePieces kCyrillic{kCyrillicGivenStarts, kCyrillicGivenEnds, kCyrillicFamilyStarts,
                           kCyrillicFamilyEnds,  kCyrillicStreets,   kCyrillicTowns,
                           kCyrillicCountries,   kCyrillicNotes};
}  // namespace

const NamePieces& latinNamePieces() {
    return kLatin;
}
const NamePieces& cyrillicNamePieces() {
    return kCyrillic;
}
// Each span covers its whole array, and pick() indexes below that size.
std::span<const std::string_view> mailSyllables() {
    return kMailSyllables;
}
std::span<const std::string_view> mailDomains() {
    return kMailDomains;
}
std::span<const std::string_view> organisations() {
    return kOrganisations;
}

}  // namespace tarnwick::bench
