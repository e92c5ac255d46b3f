/*
 * Supplies a surname for a nationality code and a position in that nationality's list. Several
 * codes share one list through a table of pointers, so GetPilotSurname does two lookups: code to
 * list, then position to name. The lists are compile-time constants, and the static asserts stop
 * the build if one has a gap or a name that does not begin with a capital letter. Nothing here is
 * random or remembers which names were handed out; the caller chooses the position.
 */
#include "world/pilot_names.h"

#include <array>

#include "world/world_constants.h"

namespace {

using SurnameList = std::array<const char*, SURNAMES_PER_NATIONALITY>;

// Names stand ten to a row, so a position reads as row and column: 23 is the fourth name of the
// third row, Kato. Codes 0 to 3 share this list, so the same position gives the same name for all
// four.
constexpr SurnameList JAPANESE_SURNAMES = {
    "Abe", "Aoki", "Arai", "Endo", "Fujii", "Fujita", "Fujimoto", "Fukuda", "Goto", "Hara",
    "Hasegawa", "Hashimoto", "Hayashi", "Hirano", "Honda", "Ikeda", "Imai", "Inoue", "Ishida", "Ishii",
    "Ishikawa", "Ito", "Iwasaki", "Kato", "Kikuchi", "Kimura", "Kobayashi", "Kondo", "Kubo", "Kudo",
    "Maeda", "Masuda", "Matsuda", "Matsui", "Matsumoto", "Miura", "Miyamoto", "Miyazaki", "Mori", "Morita",
    "Murakami", "Murata", "Nagai", "Nakagawa", "Nakajima", "Nakamura", "Nakano", "Nakayama", "Nishimura", "Noguchi",
    "Noda", "Ogawa", "Okada", "Okamoto", "Ono", "Ota", "Saito", "Sakai", "Sakamoto", "Sakurai",
    "Sasaki", "Sato", "Shimada", "Shimizu", "Sugawara", "Sugiyama", "Suzuki", "Takada", "Takagi", "Takahashi",
    "Takeda", "Takeuchi", "Tamura", "Tanaka", "Taniguchi", "Ueda", "Uchida", "Wada", "Watanabe", "Yamada",
    "Yamaguchi", "Yamamoto", "Yamashita", "Yamazaki", "Yano", "Yasuda", "Yokoyama", "Yoshida", "Yoshikawa", "Yoshimura",
    "Kaneko", "Nomura", "Oshima", "Hirata", "Kojima", "Kawaguchi", "Kawakami", "Sano", "Matsuo", "Okamura",
};

// Alphabetical up to Young at position 84, with more names after it. The lookup goes by position
// and does no searching, so the order is free, but moving a name changes what its old position
// returns.
constexpr SurnameList AMERICAN_SURNAMES = {
    "Adams", "Allen", "Anderson", "Bailey", "Baker", "Barnes", "Bell", "Bennett", "Brooks", "Brown",
    "Butler", "Campbell", "Carter", "Clark", "Collins", "Cook", "Cooper", "Cox", "Davis", "Edwards",
    "Evans", "Fisher", "Foster", "Garcia", "Gray", "Green", "Hall", "Harris", "Hayes", "Henderson",
    "Hill", "Howard", "Hughes", "Jackson", "James", "Jenkins", "Johnson", "Jones", "Kelly", "King",
    "Lee", "Lewis", "Long", "Martin", "Miller", "Mitchell", "Moore", "Morgan", "Morris", "Murphy",
    "Myers", "Nelson", "Parker", "Patterson", "Perry", "Peterson", "Phillips", "Powell", "Price", "Reed",
    "Richardson", "Roberts", "Robinson", "Rogers", "Ross", "Russell", "Sanders", "Scott", "Simmons", "Smith",
    "Stewart", "Sullivan", "Taylor", "Thomas", "Thompson", "Turner", "Walker", "Ward", "Watson", "White",
    "Williams", "Wilson", "Wood", "Wright", "Young", "Kowalski", "Novak", "Olson", "Larson", "Schmidt",
    "Murray", "Hoffman", "Webb", "Graham", "Marshall", "Stone", "Warren", "Dixon", "Burke", "Hansen",
};

// The most widely shared list, used by codes 7, 8, 9, 14, 15 and 18. An edit here changes the
// names of all six.
constexpr SurnameList BRITISH_SURNAMES = {
    "Ashby", "Atkinson", "Barker", "Baxter", "Blake", "Bradley", "Briggs", "Burton", "Chapman", "Clarke",
    "Cole", "Cooke", "Crawford", "Dawson", "Dean", "Dodd", "Duncan", "Elliott", "Ellis", "Fletcher",
    "Ford", "Fraser", "Gibson", "Gordon", "Grant", "Griffiths", "Hamilton", "Harding", "Harrison", "Hart",
    "Hewitt", "Holmes", "Hopkins", "Hunt", "Hutchinson", "Jennings", "Johnston", "Kay", "Kennedy", "Knight",
    "Lambert", "Lawrence", "Lloyd", "Lowe", "MacDonald", "Mason", "Matthews", "McKenzie", "Mills", "Morton",
    "Newman", "Norris", "Osborne", "Owen", "Page", "Palmer", "Payne", "Pearce", "Pearson", "Porter",
    "Preston", "Reid", "Reynolds", "Richards", "Ritchie", "Robertson", "Rose", "Saunders", "Shaw", "Simpson",
    "Spencer", "Stevens", "Stuart", "Sutton", "Thomson", "Tucker", "Wallace", "Walsh", "Watts", "Webster",
    "Wells", "West", "Wheeler", "Whitaker", "Wilkinson", "Willis", "Woods", "Yates", "Armstrong", "Bishop",
    "Bolton", "Carr", "Day", "Farrell", "Gilbert", "Hammond", "Irving", "Keating", "Leach", "Munro",
};

// Used by code 10 alone. A surname may stand in more than one list: Martin is position 57 here and
// 43 in the American list. The text therefore does not tell the nationality.
constexpr SurnameList FRENCH_SURNAMES = {
    "Arnaud", "Aubert", "Bailly", "Barbier", "Baron", "Bernard", "Bertrand", "Blanc", "Blanchard", "Bonnet",
    "Bourgeois", "Boyer", "Brun", "Brunet", "Carpentier", "Caron", "Charpentier", "Chevalier", "Clement", "Colin",
    "Dubois", "Dufour", "Dumas", "Dumont", "Dupont", "Dupuis", "Durand", "Faure", "Fontaine", "Fournier",
    "Francois", "Gaillard", "Garnier", "Gauthier", "Gautier", "Gerard", "Girard", "Giraud", "Guerin", "Guillaume",
    "Henry", "Hubert", "Jacob", "Joly", "Lacroix", "Lambert", "Laurent", "Leblanc", "Lebrun", "Leclerc",
    "Lefebvre", "Legrand", "Lemaire", "Lemoine", "Leroy", "Lucas", "Marchand", "Martin", "Masson", "Mathieu",
    "Mercier", "Meunier", "Meyer", "Michel", "Moreau", "Morel", "Morin", "Muller", "Nicolas", "Noel",
    "Perrin", "Petit", "Picard", "Pierre", "Renard", "Renaud", "Richard", "Rey", "Robert", "Robin",
    "Roche", "Rolland", "Rousseau", "Roussel", "Roux", "Roy", "Simon", "Thomas", "Vidal", "Vincent",
    "Bertin", "Chauvin", "Collet", "Fleury", "Gilles", "Huet", "Labbe", "Marie", "Perrot", "Royer",
};

// Some names contain spaces, such as Van den Berg, so code that splits text at blanks would cut
// them. Their prefixes are written with a capital because IsFullList checks the first letter of
// the whole entry.
constexpr SurnameList DUTCH_SURNAMES = {
    "Bakker", "Beekman", "Boer", "Bos", "Bosch", "Brouwer", "Dekker", "Dijkstra", "Driessen", "Groot",
    "Hendriks", "Hermans", "Hoekstra", "Hofman", "Jacobs", "Jansen", "Janssen", "Jonker", "Kok", "Koster",
    "Kuiper", "Meijer", "Mulder", "Peters", "Postma", "Prins", "Sanders", "Schouten", "Smit", "Smits",
    "Spijker", "Timmermans", "Verbeek", "Verhoeven", "Vermeulen", "Visser", "Vos", "Wijnands", "Willems", "Wouters",
    "Zijlstra", "Kramer", "Maas", "Nijhuis", "Veenstra", "Huisman", "Blom", "Hoogland", "Kuijpers", "Evers",
    "Van Dijk", "Van Leeuwen", "Van den Berg", "De Vries", "De Jong", "De Graaf", "De Wit", "De Boer", "Van Beek", "Van Vliet",
    "Van Dam", "Van Wijk", "Van Loon", "Van Rijn", "De Haan", "De Bruijn", "De Ruiter", "Van Houten", "Van Zanten", "Faber",
    "Franken", "Gerritsen", "Geurts", "Haas", "Hoek", "Koning", "Kroon", "Lammers", "Martens", "Molenaar",
    "Nieuwenhuis", "Pool", "Roos", "Schipper", "Snijders", "Stam", "Ten Berge", "Terpstra", "Tuinstra", "Veldman",
    "Verhagen", "Verkerk", "Vink", "Vonk", "Wessels", "Westra", "Zwart", "Boersma", "Brink", "Hartman",
};

// Shared by codes 12 and 17. Different romanised spellings, such as Chang and Zhang or Chou and
// Zhou, are separate entries with positions of their own.
constexpr SurnameList CHINESE_SURNAMES = {
    "Bai", "Cai", "Cao", "Chang", "Chen", "Cheng", "Chiang", "Chou", "Chu", "Dai",
    "Deng", "Ding", "Dong", "Du", "Fan", "Fang", "Feng", "Fu", "Gao", "Gong",
    "Gu", "Guo", "Han", "He", "Hong", "Hou", "Hu", "Huang", "Jiang", "Jin",
    "Kang", "Kong", "Lai", "Lei", "Li", "Liang", "Liao", "Lin", "Liu", "Lu",
    "Luo", "Ma", "Mao", "Meng", "Pan", "Peng", "Qian", "Qin", "Qiu", "Ren",
    "Shao", "Shen", "Shi", "Song", "Su", "Sun", "Tan", "Tang", "Tao", "Tian",
    "Wan", "Wang", "Wei", "Wen", "Wu", "Xia", "Xiao", "Xie", "Xiong", "Xu",
    "Xue", "Yan", "Yang", "Yao", "Ye", "Yin", "Yu", "Yuan", "Zeng", "Zhang",
    "Zhao", "Zheng", "Zhong", "Zhou", "Zhu", "Zou", "Kuo", "Lo", "Tsai", "Yeh",
    "Hsu", "Chao", "Pai", "Tung", "Ho", "Wong", "Lung", "Sung", "Tsou", "Yuen",
};

// Used by code 13 alone. Like the other lists it is written in plain ASCII, so a name takes one
// byte per letter plus the closing zero.
constexpr SurnameList RUSSIAN_SURNAMES = {
    "Alexeyev", "Andreyev", "Antonov", "Belov", "Bogdanov", "Bondarenko", "Borisov", "Bykov", "Davydov", "Denisov",
    "Dmitriev", "Egorov", "Fedorov", "Filippov", "Frolov", "Gavrilov", "Golubev", "Gorbunov", "Grigoriev", "Gusev",
    "Ilyin", "Isayev", "Ivanov", "Kazakov", "Kiselyov", "Kolesnikov", "Komarov", "Kondratyev", "Korolev", "Kovalyov",
    "Kozlov", "Krylov", "Kudryavtsev", "Kulikov", "Kuzmin", "Kuznetsov", "Lebedev", "Makarov", "Maksimov", "Medvedev",
    "Melnikov", "Mikhailov", "Morozov", "Nikitin", "Nikolayev", "Novikov", "Orlov", "Osipov", "Pavlov", "Petrov",
    "Polyakov", "Popov", "Romanov", "Semyonov", "Sergeyev", "Shcherbakov", "Smirnov", "Sokolov", "Solovyov", "Sorokin",
    "Stepanov", "Tarasov", "Tikhonov", "Titov", "Vasiliev", "Vinogradov", "Volkov", "Vorobyov", "Yakovlev", "Zaitsev",
    "Zakharov", "Zhukov", "Zuyev", "Abramov", "Afanasyev", "Baranov", "Blinov", "Chernov", "Danilov", "Efimov",
    "Ermakov", "Fomin", "Gerasimov", "Glebov", "Karpov", "Klimov", "Lazarev", "Loginov", "Markov", "Mironov",
    "Nazarov", "Panov", "Rodionov", "Rybakov", "Savin", "Shubin", "Timofeyev", "Ushakov", "Voronin", "Yershov",
};

// Used by code 16 alone. In De la Cruz the inner words keep their small letters, which passes the
// check because only the first letter counts.
constexpr SurnameList FILIPINO_SURNAMES = {
    "Abad", "Agustin", "Aquino", "Bautista", "Bernardo", "Castillo", "Castro", "Cruz", "David", "De Guzman",
    "De la Cruz", "De Leon", "Del Rosario", "Diaz", "Dizon", "Domingo", "Enriquez", "Esguerra", "Estrada", "Fernandez",
    "Flores", "Francisco", "Garcia", "Gomez", "Gonzales", "Guevarra", "Hernandez", "Ignacio", "Javier", "Jimenez",
    "Lim", "Lopez", "Lucero", "Luna", "Macaraeg", "Magbanua", "Manalo", "Marquez", "Martinez", "Mendoza",
    "Mercado", "Morales", "Navarro", "Ocampo", "Pascual", "Perez", "Pineda", "Ramirez", "Ramos", "Reyes",
    "Rivera", "Rodriguez", "Roque", "Salazar", "Salvador", "Samson", "Santiago", "Santos", "Serrano", "Soriano",
    "Tolentino", "Torres", "Valdez", "Valenzuela", "Vargas", "Velasco", "Villanueva", "Yap", "Zamora", "Aguilar",
    "Alvarez", "Andrada", "Aragon", "Austria", "Bonifacio", "Buenaventura", "Cabrera", "Calderon", "Canlas", "Cortez",
    "Dela Pena", "Evangelista", "Fajardo", "Galang", "Gatchalian", "Lacson", "Laurel", "Legaspi", "Macapagal", "Mallari",
    "Medina", "Miranda", "Nepomuceno", "Padilla", "Panganiban", "Quiambao", "Quizon", "Rosales", "Sison", "Tan",
};

// Which list each nationality code draws from.
constexpr std::array<const SurnameList*, NATIONALITY_COUNT> SURNAMES_BY_NATIONALITY = {
    &JAPANESE_SURNAMES, &JAPANESE_SURNAMES, &JAPANESE_SURNAMES, &JAPANESE_SURNAMES,  // 0-3: Japanese services
    &AMERICAN_SURNAMES, &AMERICAN_SURNAMES, &AMERICAN_SURNAMES,  // 4-6: US Navy, Army, Marines
    &BRITISH_SURNAMES,  &BRITISH_SURNAMES,  &BRITISH_SURNAMES,  // 7-9: Australian, New Zealand, British
    &FRENCH_SURNAMES,  // 10
    &DUTCH_SURNAMES,  // 11
    &CHINESE_SURNAMES,  // 12
    &RUSSIAN_SURNAMES,  // 13
    &BRITISH_SURNAMES,  &BRITISH_SURNAMES,  // 14-15: Indian, Commonwealth
    &FILIPINO_SURNAMES,  // 16
    &CHINESE_SURNAMES,  // 17
    &BRITISH_SURNAMES,  // 18: Canada
};

// A list written short would leave empty entries; every entry must be a name that
// begins with a capital letter.
constexpr bool IsFullList(const SurnameList& list) {
  // A list with too few names still compiles as an array, and its missing entries are null
  // pointers; this loop is what finds them. A list with too many is already refused by the array
  // type.
  for (const char* name : list) {
    // The null test must come first, since name[0] cannot be read through a null pointer. The
    // range A to Z is the same one RepairPilotRecord uses to decide whether a pilot's record is
    // kept, so a name from these lists passes there.
    if (name == nullptr || name[0] < 'A' || name[0] > 'Z') return false;
  }
  return true;
}
// Each list is named by hand, so a new one needs adding here to be checked.
static_assert(IsFullList(JAPANESE_SURNAMES) && IsFullList(AMERICAN_SURNAMES) && IsFullList(BRITISH_SURNAMES) &&
              IsFullList(FRENCH_SURNAMES));
static_assert(IsFullList(DUTCH_SURNAMES) && IsFullList(CHINESE_SURNAMES) && IsFullList(RUSSIAN_SURNAMES) &&
              IsFullList(FILIPINO_SURNAMES));

}  // namespace

// Code 18 with position 2 leads to the British list and returns Barker. The pointer refers to a
// string literal, which lasts for the whole run and must not be freed or written to.
const char* GetPilotSurname(int nationality, int k) {
  // Both indexes are checked before use because the array's own brackets do not check. A bad one
  // gives an empty text, not null, so the result can be printed or copied without a null test.
  if (nationality < 0 || nationality >= NATIONALITY_COUNT || k < 0 || k >= SURNAMES_PER_NATIONALITY) return "";
  return (*SURNAMES_BY_NATIONALITY[nationality])[k];
}
