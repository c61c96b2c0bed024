// The words of a generated shop.

#include "tools/ShopVocabulary.h"

namespace ShopVocabulary {

// Supplies the fixed words and numbers of a generated shop, and turns number patterns into part
// references. Each list is a function-local static, built on the first call and returned by const
// reference, so a caller may keep the reference and repeated calls cost nothing. The lists refer
// to one another by text code or by position, and nothing here checks those links, so a row must
// be added or moved with the lists that point to it. The pattern functions are pure:
// patternCapacityDigits tells how many digits a pattern takes, fillPattern writes a number into
// it, and patternDigits gives the same digits without the decoration.
const QVector<Group> &groups()
{
    // The three-letter codes are the keys: families, subfamilies and kinds repeat them in their
    // first field, and makers list them in their last. SRV is the exception among the links, for
    // neither kinds() nor makers() has a row that uses it.
    static const QVector<Group> v = {
        {"MOT", "Motor"},         {"FIL", "Filtros"},
        {"TRA", "Travagem"},      {"SUS", "Suspensão e Direcção"},
        {"TRN", "Transmissão"},   {"ELE", "Eléctrico"},
        {"REF", "Refrigeração"},  {"ESC", "Escape"},
        {"ILU", "Iluminação"},    {"CAR", "Carroçaria"},
        {"LUB", "Lubrificantes"}, {"ACE", "Acessórios"},
        {"SRV", "Serviços"},
    };
    return v;
}

// A family is known by its group and its own code together, since the codes start again at "01" in
// each group: "01" is Distribuição under MOT and Filtros de óleo under FIL.
const QVector<Family> &families()
{
    // Names are no key either: "Sensores" stands under both TRA 05 and ELE 03. Each group has at
    // least one family here, so a walk from group to family never ends on an empty set.
    static const QVector<Family> v = {
        {"MOT", "01", "Distribuição"},
        {"MOT", "02", "Ignição"},
        {"MOT", "03", "Juntas"},
        {"MOT", "04", "Correias auxiliares"},
        {"MOT", "05", "Apoios"},
        {"FIL", "01", "Filtros de óleo"},
        {"FIL", "02", "Filtros de ar"},
        {"FIL", "03", "Filtros de combustível"},
        {"FIL", "04", "Filtros de habitáculo"},
        {"TRA", "01", "Pastilhas"},
        {"TRA", "02", "Discos"},
        {"TRA", "03", "Maxilas"},
        {"TRA", "04", "Hidráulica"},
        {"TRA", "05", "Sensores"},
        {"SUS", "01", "Amortecedores"},
        {"SUS", "02", "Molas"},
        {"SUS", "03", "Direcção"},
        {"SUS", "04", "Rolamentos"},
        {"TRN", "01", "Embraiagem"},
        {"TRN", "02", "Homocinéticas"},
        {"ELE", "01", "Baterias"},
        {"ELE", "02", "Arranque e carga"},
        {"ELE", "03", "Sensores"},
        {"REF", "01", "Radiadores"},
        {"REF", "02", "Termóstatos"},
        {"REF", "03", "Bombas de água"},
        {"ESC", "01", "Silenciosos"},
        {"ESC", "02", "Catalisadores"},
        {"ESC", "03", "Fixações"},
        {"ILU", "01", "Lâmpadas"},
        {"ILU", "02", "Faróis e farolins"},
        {"CAR", "01", "Escovas"},
        {"CAR", "02", "Espelhos"},
        {"LUB", "01", "Óleo de motor"},
        {"LUB", "02", "Fluidos"},
        {"ACE", "01", "Segurança"},
        {"ACE", "02", "Mapas e livros"},
        {"ACE", "03", "Tapetes"},
        {"SRV", "01", "Serviços"},
    };
    return v;
}

// The key is the triple of group, family and subfamily: MOT 01 02 is the timing belt's "Correias",
// while MOT 04 01 is another "Correias", that of the auxiliary belts. Looking one up by its last
// code or by its name alone would mix them.
const QVector<SubFamily> &subFamilies()
{
    // Each family above has at least one row here, and each row's first two codes name a family
    // above. Codes stay text because the leading zero belongs to them: as numbers, "01" would come
    // back as 1 and match nothing.
    static const QVector<SubFamily> v = {
        {"MOT", "01", "01", "Kits"},
        {"MOT", "01", "02", "Correias"},
        {"MOT", "01", "03", "Tensores"},
        {"MOT", "02", "01", "Velas de ignição"},
        {"MOT", "02", "02", "Bobines"},
        {"MOT", "02", "03", "Velas de incandescência"},
        {"MOT", "03", "01", "Cabeça"},
        {"MOT", "03", "02", "Tampa das válvulas"},
        {"MOT", "04", "01", "Correias"},
        {"MOT", "04", "02", "Tensores"},
        {"MOT", "05", "01", "Motor"},
        {"FIL", "01", "01", "Roscados"},
        {"FIL", "01", "02", "Cartuchos"},
        {"FIL", "02", "01", "Ar"},
        {"FIL", "03", "01", "Gasóleo"},
        {"FIL", "03", "02", "Gasolina"},
        {"FIL", "04", "01", "Partículas"},
        {"FIL", "04", "02", "Carvão activado"},
        {"TRA", "01", "01", "Dianteiras"},
        {"TRA", "01", "02", "Traseiras"},
        {"TRA", "02", "01", "Ventilados"},
        {"TRA", "02", "02", "Sólidos"},
        {"TRA", "03", "01", "Maxilas"},
        {"TRA", "04", "01", "Bombas"},
        {"TRA", "04", "02", "Tubos flexíveis"},
        {"TRA", "04", "03", "Cilindros"},
        {"TRA", "05", "01", "Desgaste"},
        {"SUS", "01", "01", "Dianteiros"},
        {"SUS", "01", "02", "Traseiros"},
        {"SUS", "02", "01", "Molas"},
        {"SUS", "03", "01", "Ponteiras"},
        {"SUS", "03", "02", "Rótulas"},
        {"SUS", "03", "03", "Braços"},
        {"SUS", "03", "04", "Tirantes"},
        {"SUS", "04", "01", "Rolamentos"},
        {"TRN", "01", "01", "Kits"},
        {"TRN", "01", "02", "Volantes"},
        {"TRN", "01", "03", "Rolamentos"},
        {"TRN", "02", "01", "Juntas"},
        {"TRN", "02", "02", "Foles"},
        {"ELE", "01", "01", "60Ah"},
        {"ELE", "01", "02", "74Ah"},
        {"ELE", "01", "03", "95Ah"},
        {"ELE", "02", "01", "Motores de arranque"},
        {"ELE", "02", "02", "Alternadores"},
        {"ELE", "03", "01", "ABS"},
        {"ELE", "03", "02", "Sondas lambda"},
        {"ELE", "03", "03", "Medidores de ar"},
        {"REF", "01", "01", "Água"},
        {"REF", "01", "02", "Ar condicionado"},
        {"REF", "02", "01", "Termóstatos"},
        {"REF", "03", "01", "Bombas"},
        {"ESC", "01", "01", "Traseiros"},
        {"ESC", "01", "02", "Intermédios"},
        {"ESC", "02", "01", "Catalisadores"},
        {"ESC", "03", "01", "Kits"},
        {"ILU", "01", "01", "H7"},
        {"ILU", "01", "02", "H4"},
        {"ILU", "01", "03", "Sinalização"},
        {"ILU", "02", "01", "Faróis"},
        {"ILU", "02", "02", "Farolins"},
        {"CAR", "01", "01", "Escovas"},
        {"CAR", "02", "01", "Vidros"},
        {"LUB", "01", "01", "5W30"},
        {"LUB", "01", "02", "5W40"},
        {"LUB", "01", "03", "10W40"},
        {"LUB", "02", "01", "Travões"},
        {"LUB", "02", "02", "Refrigeração"},
        {"LUB", "02", "03", "Caixa"},
        {"LUB", "02", "04", "AdBlue"},
        {"ACE", "01", "01", "Triângulos"},
        {"ACE", "01", "02", "Coletes"},
        {"ACE", "02", "01", "Mapas"},
        {"ACE", "03", "01", "Tapetes"},
        {"SRV", "01", "01", "Serviços"},
    };
    return v;
}

// Each subfamily except SRV 01 01 has exactly one kind, joined by the three codes and not by
// position: FIL comes first here, whereas MOT comes first in the other lists. In each row the
// lowest cost stays below the highest, which a draw between the two relies on. The weights are
// relative and add up to 515, not 100, so the oil filter's 30 is about 6% of them; adding a row
// lowers the share of the others.
const QVector<Kind> &kinds()
{
    // group family sub name short unit vat cost-min cost-max fitted weight max-quantity
    static const QVector<Kind> v = {
        {"FIL", "01", "01", "Filtro de óleo", "Filtro óleo", "UN", 1, 250, 900, true, 30, 4},
        {"FIL", "01", "02", "Filtro de óleo de cartucho", "Filtro óleo cart.", "UN", 1, 300, 1200,
         true, 15, 4},
        {"FIL", "02", "01", "Filtro de ar", "Filtro ar", "UN", 1, 400, 1800, true, 25, 2},
        {"FIL", "03", "01", "Filtro de gasóleo", "Filtro gasóleo", "UN", 1, 600, 2500, true, 15, 2},
        {"FIL", "03", "02", "Filtro de gasolina", "Filtro gasolina", "UN", 1, 400, 1500, true, 6,
         2},
        {"FIL", "04", "01", "Filtro de habitáculo", "Filtro habitáculo", "UN", 1, 500, 1600, true,
         15, 2},
        {"FIL", "04", "02", "Filtro de habitáculo de carvão activado", "Filtro habit. carvão", "UN",
         1, 900, 2500, true, 8, 2},
        {"TRA", "01", "01", "Jogo de pastilhas de travão dianteiras", "Pastilhas diant.", "JG", 1,
         1200, 4500, true, 25, 2},
        {"TRA", "01", "02", "Jogo de pastilhas de travão traseiras", "Pastilhas tras.", "JG", 1,
         900, 3500, true, 12, 2},
        {"TRA", "02", "01", "Disco de travão ventilado", "Disco travão vent.", "UN", 1, 2000, 7000,
         true, 12, 2},
        {"TRA", "02", "02", "Disco de travão", "Disco travão", "UN", 1, 1500, 4500, true, 8, 2},
        {"TRA", "03", "01", "Jogo de maxilas de travão", "Maxilas travão", "JG", 1, 2000, 5000,
         true, 5, 1},
        {"TRA", "04", "01", "Bomba de travão", "Bomba travão", "UN", 1, 3000, 9000, true, 2, 1},
        {"TRA", "04", "02", "Tubo flexível de travão", "Tubo flex. travão", "UN", 1, 500, 1500,
         true, 5, 2},
        {"TRA", "04", "03", "Cilindro de roda", "Cilindro roda", "UN", 1, 800, 2000, true, 3, 2},
        {"TRA", "05", "01", "Sensor de desgaste de pastilhas", "Sensor desgaste", "UN", 1, 300,
         1200, true, 6, 2},
        {"MOT", "01", "01", "Kit de distribuição", "Kit distribuição", "KIT", 1, 6000, 18000, true,
         8, 1},
        {"MOT", "01", "02", "Correia de distribuição", "Correia distrib.", "UN", 1, 1500, 4500,
         true, 5, 1},
        {"MOT", "01", "03", "Tensor da correia de distribuição", "Tensor distrib.", "UN", 1, 2000,
         6000, true, 3, 1},
        {"MOT", "02", "01", "Vela de ignição", "Vela ignição", "UN", 1, 250, 1200, true, 15, 4},
        {"MOT", "02", "02", "Bobine de ignição", "Bobine ignição", "UN", 1, 2500, 8000, true, 4, 1},
        {"MOT", "02", "03", "Vela de incandescência", "Vela incand.", "UN", 1, 600, 2000, true, 6,
         4},
        {"MOT", "03", "01", "Junta da cabeça do motor", "Junta cabeça", "UN", 1, 1500, 6000, true,
         3, 1},
        {"MOT", "03", "02", "Junta da tampa das válvulas", "Junta tampa válv.", "UN", 1, 500, 2000,
         true, 3, 1},
        {"MOT", "04", "01", "Correia de acessórios", "Correia acess.", "UN", 1, 800, 3000, true, 10,
         1},
        {"MOT", "04", "02", "Tensor da correia de acessórios", "Tensor acess.", "UN", 1, 2000, 6000,
         true, 4, 1},
        {"MOT", "05", "01", "Apoio do motor", "Apoio motor", "UN", 1, 2000, 7000, true, 4, 1},
        {"SUS", "01", "01", "Amortecedor dianteiro", "Amortecedor diant.", "UN", 1, 3000, 9000,
         true, 8, 2},
        {"SUS", "01", "02", "Amortecedor traseiro", "Amortecedor tras.", "UN", 1, 2500, 7000, true,
         6, 2},
        {"SUS", "02", "01", "Mola de suspensão", "Mola suspensão", "UN", 1, 2000, 5000, true, 3, 2},
        {"SUS", "03", "01", "Ponteira de direcção", "Ponteira direcção", "UN", 1, 800, 2500, true,
         8, 2},
        {"SUS", "03", "02", "Rótula de suspensão", "Rótula suspensão", "UN", 1, 800, 2500, true, 6,
         2},
        {"SUS", "03", "03", "Braço de suspensão", "Braço suspensão", "UN", 1, 2500, 8000, true, 6,
         2},
        {"SUS", "03", "04", "Tirante da barra estabilizadora", "Tirante estab.", "UN", 1, 500, 2000,
         true, 7, 2},
        {"SUS", "04", "01", "Kit de rolamento de roda", "Rolamento roda", "KIT", 1, 2000, 6000,
         true, 6, 2},
        {"TRN", "01", "01", "Kit de embraiagem", "Kit embraiagem", "KIT", 1, 8000, 25000, true, 5,
         1},
        {"TRN", "01", "02", "Volante bimassa", "Volante bimassa", "UN", 1, 20000, 50000, true, 1,
         1},
        {"TRN", "01", "03", "Rolamento de embraiagem", "Rolam. embraiagem", "UN", 1, 2000, 6000,
         true, 2, 1},
        {"TRN", "02", "01", "Junta homocinética", "Junta homocin.", "UN", 1, 3000, 9000, true, 4,
         1},
        {"TRN", "02", "02", "Kit de fole de transmissão", "Fole transmissão", "KIT", 1, 800, 2500,
         true, 6, 2},
        {"ELE", "01", "01", "Bateria 12V 60Ah 540A", "Bateria 60Ah", "UN", 1, 5000, 9000, false, 8,
         1},
        {"ELE", "01", "02", "Bateria 12V 74Ah 680A", "Bateria 74Ah", "UN", 1, 6500, 11000, false, 6,
         1},
        {"ELE", "01", "03", "Bateria 12V 95Ah 800A", "Bateria 95Ah", "UN", 1, 8500, 14000, false, 3,
         1},
        {"ELE", "02", "01", "Motor de arranque", "Motor arranque", "UN", 1, 9000, 25000, true, 2,
         1},
        {"ELE", "02", "02", "Alternador", "Alternador", "UN", 1, 12000, 30000, true, 2, 1},
        {"ELE", "03", "01", "Sensor ABS", "Sensor ABS", "UN", 1, 1500, 5000, true, 4, 1},
        {"ELE", "03", "02", "Sonda lambda", "Sonda lambda", "UN", 1, 3000, 9000, true, 4, 1},
        {"ELE", "03", "03", "Medidor de massa de ar", "Medidor massa ar", "UN", 1, 5000, 15000,
         true, 2, 1},
        {"REF", "01", "01", "Radiador de água", "Radiador água", "UN", 1, 5000, 15000, true, 3, 1},
        {"REF", "01", "02", "Condensador de ar condicionado", "Condensador AC", "UN", 1, 6000,
         16000, true, 2, 1},
        {"REF", "02", "01", "Termóstato", "Termóstato", "UN", 1, 1000, 4000, true, 4, 1},
        {"REF", "03", "01", "Bomba de água", "Bomba água", "UN", 1, 2500, 8000, true, 6, 1},
        {"ESC", "01", "01", "Silencioso traseiro", "Silencioso tras.", "UN", 1, 4000, 12000, true,
         3, 1},
        {"ESC", "01", "02", "Silencioso intermédio", "Silencioso interm.", "UN", 1, 3500, 9000,
         true, 2, 1},
        {"ESC", "02", "01", "Catalisador", "Catalisador", "UN", 1, 15000, 45000, true, 1, 1},
        {"ESC", "03", "01", "Kit de montagem de escape", "Kit montagem escape", "KIT", 1, 500, 2000,
         true, 3, 2},
        {"ILU", "01", "01", "Lâmpada H7 12V 55W", "Lâmpada H7", "UN", 1, 150, 800, false, 15, 10},
        {"ILU", "01", "02", "Lâmpada H4 12V 60/55W", "Lâmpada H4", "UN", 1, 150, 800, false, 12,
         10},
        {"ILU", "01", "03", "Lâmpada W5W 12V 5W", "Lâmpada W5W", "UN", 1, 20, 150, false, 10, 10},
        {"ILU", "02", "01", "Farol dianteiro", "Farol diant.", "UN", 1, 6000, 25000, true, 2, 1},
        {"ILU", "02", "02", "Farolim traseiro", "Farolim tras.", "UN", 1, 3000, 12000, true, 2, 1},
        {"CAR", "01", "01", "Escova limpa-vidros", "Escova limpa-vid.", "UN", 1, 400, 1500, true,
         10, 2},
        {"CAR", "02", "01", "Vidro de espelho retrovisor", "Vidro espelho", "UN", 1, 800, 3000,
         true, 3, 1},
        {"LUB", "01", "01", "Óleo de motor 5W30 5L", "Óleo 5W30 5L", "UN", 1, 2200, 4500, false, 20,
         4},
        {"LUB", "01", "02", "Óleo de motor 5W40 5L", "Óleo 5W40 5L", "UN", 1, 2000, 4000, false, 15,
         4},
        {"LUB", "01", "03", "Óleo de motor 10W40 1L", "Óleo 10W40 1L", "UN", 1, 400, 900, false, 10,
         6},
        {"LUB", "02", "01", "Líquido de travões DOT4 500ml", "Líq. travões DOT4", "UN", 1, 300, 900,
         false, 8, 4},
        {"LUB", "02", "02", "Líquido de refrigeração 5L", "Líq. refrigeração", "UN", 1, 800, 2000,
         false, 8, 4},
        {"LUB", "02", "03", "Óleo de caixa 75W90 1L", "Óleo caixa 75W90", "UN", 1, 700, 1500, false,
         5, 4},
        {"LUB", "02", "04", "AdBlue 10L", "AdBlue 10L", "UN", 1, 700, 1400, false, 6, 4},
        {"ACE", "01", "01", "Triângulo de pré-sinalização", "Triângulo", "UN", 1, 300, 900, false,
         3, 2},
        {"ACE", "01", "02", "Colete reflector", "Colete reflector", "UN", 1, 100, 400, false, 3, 2},
        // Maps and books pay the reduced rate.
        {"ACE", "02", "01", "Mapa de estradas de Portugal", "Mapa estradas", "UN", 3, 300, 800,
         false, 1, 1},
        {"ACE", "03", "01", "Jogo de tapetes", "Tapetes", "JG", 1, 1000, 3500, true, 2, 1},
    };
    return v;
}

// The last field is a list of group codes parted by spaces, so it has to be split or searched, not
// compared whole: "FIL LUB" serves both filters and lubricants. Every group that has kinds is
// served by at least three makers, so looking for a maker of a kind finds one; a group added to
// kinds() needs its code here too.
const QVector<Maker> &makers()
{
    // The third field is a pattern for fillPattern, where each # takes a digit and the rest is
    // copied. The fixed letters at the start differ from maker to maker, so full references of two
    // makers cannot coincide, though their bare digits can. The patterns hold from 6 to 10 digits,
    // so a number below 1,000,000 fits them all.
    static const QVector<Maker> v = {
        {"Fildex", "FDX", "FX ###-###", "FIL LUB"},
        {"Norvik", "NVK", "NV ######", "FIL ELE ILU"},
        {"Castelo", "CST", "C###.####", "FIL TRA SUS CAR ACE"},
        {"Brakor", "BRK", "BK ####.##", "TRA"},
        {"Valtor", "VLT", "VT # ### ### ###", "ELE MOT ILU"},
        {"Motrix", "MTX", "MX#######", "MOT TRN REF"},
        {"Sarkan", "SRK", "SK-#####-#", "SUS TRN"},
        {"Ferolo", "FRL", "FR ####/##", "TRA SUS ESC"},
        {"Drivo", "DRV", "DV #######", "TRN MOT"},
        {"Luzmar", "LZM", "LZ ###.###", "ILU ELE CAR"},
        {"Tecnar", "TCN", "TC #####-#", "REF MOT ESC"},
        {"Amarel", "AML", "AM-###-###", "REF ESC"},
        {"Polivar", "PLV", "PV ######", "LUB"},
        {"Zentra", "ZNT", "ZT#####/#", "ELE"},
        {"Quirós", "QRS", "QR-######", "CAR ACE ILU LUB"},
        {"Ribalta", "RBT", "RB ###-####", "FIL TRA MOT"},
        {"Helvo", "HLV", "HV#### ##", "SUS TRA"},
        {"Oceano", "OCN", "OC-####.##", "LUB ACE FIL"},
    };
    return v;
}

// The order of the rows is part of the data: vehicles() points to them by position, counted from
// 0. A new maker goes at the end, because one put in the middle would hand the vehicles after it
// to the wrong maker.
const QVector<VehicleMaker> &vehicleMakers()
{
    // These patterns also use @, which fillPattern turns into a letter, and fixed digits such as
    // the 82 0 of the first row, which patternCapacityDigits does not count. That first pattern
    // takes 7 digits: 1234567 gives "82 01 234 567". The numbers in the last field add up to 100
    // across the list.
    static const QVector<VehicleMaker> v = {
        {"Renault", "82 0# ### ###", 18},   {"Peugeot Citroën", "16 ## ### ##", 18},
        {"Volkswagen", "0#@ ### ###", 16},  {"Fiat", "5### ####", 7},
        {"Opel", "### ## ###", 7},          {"Ford", "# ### ###", 7},
        {"Toyota", "#####-@@@#", 7},        {"BMW", "11 ## # ### ###", 5},
        {"Mercedes", "A ### ### ## ##", 6}, {"Nissan", "#####-@@##@", 4},
        {"Honda", "#####-@@@-###", 2},      {"Mitsubishi", "MD######", 3},
    };
    return v;
}

// The first field is a position in vehicleMakers(), from 0 to 11, and has to stay within that
// list. It names the row whose number pattern applies and not always the badge on the car: the
// Dacias carry 0 with Renault, and Seat, Skoda and Audi carry 2 with Volkswagen.
const QVector<Vehicle> &vehicles()
{
    // Each position from 0 to 11 occurs at least twice, so choosing the maker first and then one
    // of its vehicles always finds something. A maker added to vehicleMakers() needs a row here to
    // keep that true.
    static const QVector<Vehicle> v = {
        {0, "Renault Clio IV 1.5 dCi"},
        {0, "Renault Mégane III 1.5 dCi"},
        {0, "Renault Kangoo II 1.5 dCi"},
        {0, "Dacia Sandero II 1.0 SCe"},
        {0, "Dacia Duster 1.5 dCi"},
        {1, "Peugeot 208 1.2 PureTech"},
        {1, "Peugeot 308 1.6 BlueHDi"},
        {1, "Peugeot Partner 1.6 HDi"},
        {1, "Citroën C3 1.4 HDi"},
        {1, "Citroën Berlingo 1.6 HDi"},
        {1, "Citroën C4 1.6 e-HDi"},
        {2, "VW Golf VII 1.6 TDI"},
        {2, "VW Polo 1.4 TDI"},
        {2, "Seat Ibiza 1.0 TSI"},
        {2, "Seat Leon 1.6 TDI"},
        {2, "Skoda Octavia 2.0 TDI"},
        {2, "Audi A3 2.0 TDI"},
        {3, "Fiat Punto 1.3 Multijet"},
        {3, "Fiat 500 1.2"},
        {3, "Fiat Doblò 1.6 Multijet"},
        {4, "Opel Corsa D 1.3 CDTI"},
        {4, "Opel Astra J 1.7 CDTI"},
        {5, "Ford Focus III 1.6 TDCi"},
        {5, "Ford Fiesta 1.25"},
        {5, "Ford Transit 2.2 TDCi"},
        {6, "Toyota Yaris 1.0 VVT-i"},
        {6, "Toyota Corolla 1.4 D-4D"},
        {6, "Toyota Hilux 2.5 D-4D"},
        {7, "BMW Série 3 (E90) 320d"},
        {7, "BMW Série 1 (F20) 116d"},
        {8, "Mercedes Classe C (W204) 220 CDI"},
        {8, "Mercedes Vito (W639) 111 CDI"},
        {8, "Mercedes Sprinter 313 CDI"},
        {9, "Nissan Qashqai 1.5 dCi"},
        {9, "Nissan Navara 2.5 dCi"},
        {10, "Honda Civic 1.6 i-DTEC"},
        {10, "Honda Jazz 1.2"},
        {11, "Mitsubishi L200 2.5 DI-D"},
        {11, "Mitsubishi Space Star 1.0"},
    };
    return v;
}

// The last numbers are relative and add up to 118, so Braga's 30 is about a quarter of the whole,
// not 30%. The field before them is "1" for the mainland towns, "2" for Ponta Delgada in the
// Azores and "3" for Funchal in Madeira. The telephone area codes have two digits for Porto and
// Lisboa and three elsewhere, so the rest of a nine-digit number has seven digits or six.
const QVector<Town> &towns()
{
    // The shop is in Braga: most customers are near.
    static const QVector<Town> v = {
        {"Braga", "4700", "253", "1", 30},
        {"Guimarães", "4800", "253", "1", 14},
        {"Barcelos", "4750", "253", "1", 10},
        {"Vila Nova de Famalicão", "4760", "252", "1", 10},
        {"Vila Verde", "4730", "253", "1", 5},
        {"Póvoa de Lanhoso", "4830", "253", "1", 4},
        {"Esposende", "4740", "253", "1", 4},
        {"Viana do Castelo", "4900", "258", "1", 5},
        {"Porto", "4000", "22", "1", 8},
        {"Vila Nova de Gaia", "4400", "22", "1", 4},
        {"Matosinhos", "4450", "22", "1", 3},
        {"Maia", "4470", "22", "1", 3},
        {"Vila Real", "5000", "259", "1", 2},
        {"Chaves", "5400", "276", "1", 1},
        {"Bragança", "5300", "273", "1", 1},
        {"Aveiro", "3800", "234", "1", 2},
        {"Coimbra", "3000", "239", "1", 2},
        {"Viseu", "3500", "232", "1", 2},
        {"Leiria", "2400", "244", "1", 1},
        {"Lisboa", "1100", "21", "1", 2},
        {"Setúbal", "2900", "265", "1", 1},
        {"Évora", "7000", "266", "1", 1},
        {"Faro", "8000", "289", "1", 1},
        {"Funchal", "9000", "291", "3", 1},
        {"Ponta Delgada", "9500", "296", "2", 1},
    };
    return v;
}

// These rows have codes of their own and are not tied to the group, family and subfamily codes by
// any field.
const QVector<Service> &services()
{
    // The last number may be 0, as it is for JUROS, so code that reads it must allow for an amount
    // of nothing. Labour is the one row counted in "H"; the others are counted in "UN".
    static const QVector<Service> v = {
        {"MO", "Mão de obra", "H", 3500},
        {"DIAG", "Diagnóstico electrónico", "UN", 2500},
        {"PORTES", "Portes de envio", "UN", 750},
        {"JUROS", "Juros de mora", "UN", 0},
    };
    return v;
}

// The names are raw bytes with accents, UTF-8 in a Qt build, so they must be read as UTF-8: taken
// as Latin-1, the ã of João would become two wrong characters. The same holds for the other lists
// of plain strings below.
const QVector<const char *> &firstNames()
{
    static const QVector<const char *> v = {
        "João",    "Maria",    "José",   "Ana",      "António",  "Manuel",   "Francisco", "Carlos",
        "Paulo",   "Pedro",    "Luís",   "Rui",      "Jorge",    "Miguel",   "Tiago",     "Ricardo",
        "Sofia",   "Inês",     "Marta",  "Catarina", "Beatriz",  "Joana",    "Rita",      "Sara",
        "Helena",  "Fernanda", "Teresa", "Isabel",   "Cristina", "Patrícia", "Nuno",      "Bruno",
        "André",   "Diogo",    "Hugo",   "Sérgio",   "Vítor",    "Fernando", "Alberto",   "Daniela",
        "Mariana", "Cláudia",  "Susana", "Filipa",   "Gonçalo",  "Rodrigo",  "Lúcia",     "Raquel",
        "Armando", "Domingos",
    };
    return v;
}

// With the 50 first names, these 60 surnames make 3,000 pairs of one first name and one surname. A
// shop with more people than that has to repeat names, so a name cannot serve to tell customers
// apart.
const QVector<const char *> &surnames()
{
    static const QVector<const char *> v = {
        "Silva",   "Santos",    "Ferreira", "Pereira",   "Oliveira",  "Costa",      "Rodrigues",
        "Martins", "Jesus",     "Sousa",    "Fernandes", "Gonçalves", "Gomes",      "Lopes",
        "Marques", "Alves",     "Almeida",  "Ribeiro",   "Pinto",     "Carvalho",   "Teixeira",
        "Moreira", "Correia",   "Mendes",   "Nunes",     "Soares",    "Vieira",     "Monteiro",
        "Cardoso", "Rocha",     "Neves",    "Coelho",    "Cruz",      "Cunha",      "Pires",
        "Ramos",   "Reis",      "Simões",   "Antunes",   "Matos",     "Fonseca",    "Machado",
        "Araújo",  "Barbosa",   "Tavares",  "Lourenço",  "Castro",    "Figueiredo", "Azevedo",
        "Freitas", "Magalhães", "Brito",    "Guerreiro", "Sá",        "Moura",      "Campos",
        "Leite",   "Vaz",       "Baptista", "Lima",
    };
    return v;
}

// Each pattern holds exactly one marker, either %1 or %2, never both and never none. QString::arg
// fills the lowest marker present, so on "Auto %2, Lda." its first argument lands in %2. The
// number therefore tells the two sorts of pattern apart only for code that looks at the marker
// itself.
const QVector<const char *> &companyPatterns()
{
    // A new pattern keeps to one marker: with none, each company drawn from it would bear the same
    // name.
    static const QVector<const char *> v = {
        "Oficina Auto %1, Lda.",
        "Auto Reparadora %1 & Filhos, Lda.",
        "Garagem %1, Lda.",
        "Mecânica %1, Unipessoal Lda.",
        "Auto %2, Lda.",
        "Stand Automóvel %1, Lda.",
        "Transportes %1, Lda.",
        "Táxis %1, Lda.",
        "Centro Auto %2, S.A.",
        "Auto Pneus %1, Lda.",
        "Oficina %1 & Irmãos, Lda.",
        "Electro Auto %1, Lda.",
        "Retificadora %2, Lda.",
        "Rent-a-car %2, Lda.",
        "Construções %1, Lda.",
    };
    return v;
}

// Streets carry no town, so any of them can be joined to any row of towns(). They have no door
// number, but some have digits of their own, such as "Rua 25 de Abril" and "Estrada Nacional 14",
// so a digit in an address does not show that a door number was added.
const QVector<const char *> &streets()
{
    static const QVector<const char *> v = {
        "Rua de Santo António",
        "Rua Direita",
        "Avenida da Liberdade",
        "Rua 25 de Abril",
        "Avenida da República",
        "Rua da Igreja",
        "Rua do Comércio",
        "Estrada Nacional 14",
        "Rua Dr. Francisco Sá Carneiro",
        "Avenida Central",
        "Rua das Flores",
        "Travessa da Fonte",
        "Largo do Município",
        "Rua da Estação",
        "Rua Nova",
        "Rua do Calvário",
        "Avenida dos Combatentes",
        "Rua Cândido dos Reis",
        "Rua de São Vicente",
        "Avenida D. João II",
        "Rua da Boavista",
        "Rua do Souto",
        "Rua Conselheiro Lobato",
        "Estrada Municipal 562",
    };
    return v;
}

// These twelve names are complete and have no markers, unlike the company patterns. A thirteenth
// supplier can only repeat one of them or needs a name made in another way.
const QVector<const char *> &supplierNames()
{
    static const QVector<const char *> v = {
        "Distribuidora de Peças do Minho, S.A.",
        "Autopeças Lusitânia, Lda.",
        "Iberoparts Distribuição, S.A.",
        "Travões e Embraiagens do Norte, Lda.",
        "Baterias Atlântico, Lda.",
        "Lubrificantes do Cávado, Lda.",
        "Filtros & Companhia, Lda.",
        "Central de Peças Auto de Braga, Lda.",
        "Peças Auto Ribeiro & Irmão, Lda.",
        "Electro Diesel Minho, Lda.",
        "Escapes e Radiadores Ferreira, Lda.",
        "Suspensões Vale do Ave, Lda.",
    };
    return v;
}

// No note is tied to a kind of article, although some suit only a few, such as the one on the wear
// sensor. None is empty either, so whether an article has a note at all has to be decided before
// drawing from here.
const QVector<const char *> &articleNotes()
{
    static const QVector<const char *> v = {
        "Confirmar a referência do motor antes de vender.",
        "Vende-se aos pares.",
        "Inclui sensor de desgaste.",
        "Verificar o número de chassis.",
        "Montagem com binário indicado pelo fabricante.",
        "Substituir também as juntas.",
        "Não aceita devolução depois de montado.",
    };
    return v;
}

// As with the articles' notes, no entry is empty: a customer without a note is one for whom
// nothing is drawn.
const QVector<const char *> &customerNotes()
{
    static const QVector<const char *> v = {
        "Paga a 30 dias.",
        "Entregar só com guia assinada.",
        "Levantamento ao balcão.",
        "Contactar o Sr. da oficina antes de entregar.",
        "Pede sempre factura com matrícula.",
    };
    return v;
}

// Here the absence of a note is part of the list, so a draw can be used as it comes, and the text
// may be empty.
const QVector<const char *> &consultationNotes()
{
    // The empty entry stands twice on purpose of its weight: in an even draw, 2 of 7 results have
    // no text. Removing the seeming duplicate would lower that to 1 of 6.
    static const QVector<const char *> v = {
        "",
        "",
        "Cliente vai pensar.",
        "Pediu prazo de entrega.",
        "Ligar quando chegar.",
        "Preço para oficina.",
        "Comparou com a concorrência.",
    };
    return v;
}

// Each reason has text, so a return that draws from here is never left without one.
const QVector<const char *> &returnReasons()
{
    static const QVector<const char *> v = {
        "Devolução de material",
        "Peça errada",
        "Defeito de fabrico",
        "Não serviu no veículo",
    };
    return v;
}

// A Portuguese postcode is four digits, a hyphen and three digits. These are endings of three
// digits to go with the four of towns(), as in 4700-015. They are kept as text, since as a number
// "015" would lose its zero and leave the postcode too short.
const QVector<const char *> &postalEndings()
{
    static const QVector<const char *> v = {"015", "027", "046", "071", "089",
                                            "102", "115", "128", "150", "163"};
    return v;
}

namespace {

// The k-th digit (from the units) of a number.
int digitAt(quint64 number, int k)
{
    // Each turn drops the units digit: for 1234 and k = 2, 1234 becomes 123 and then 12, whose
    // last digit is 2. With k = 0 nothing is dropped.
    for (int i = 0; i < k; ++i)
        number /= 10;
    // Once k passes the number's last digit the division has left 0, so the result is 0. That is
    // what pads short numbers with leading zeros in both functions that write digits.
    return int(number % 10);
}

} // namespace

// The result n means that the pattern tells apart 10 to the power n numbers, from 0 up to that
// limit less one. The longest patterns above take 10 digits, which is 10,000,000,000 numbers and
// too many for 32 bits, so the limit has to be worked out in 64. The pattern must not be null; an
// empty one gives 0.
int patternCapacityDigits(const char *pattern)
{
    int n = 0;
    // Only # counts. An @ is left out because its letter is derived from the number and adds no
    // room, and a digit written in the pattern is fixed text.
    for (const char *p = pattern; *p; ++p)
        n += *p == '#' ? 1 : 0;
    return n;
}

// Writes the number from left to right, padded with zeros to the pattern's width: 1234 in "FX
// ###-###" gives "FX 001-234". Digits beyond the width are dropped without notice, so 1234567
// gives "FX 234-567", just as 234567 does. References stay distinct only while the number is below
// the capacity that patternCapacityDigits tells.
QString fillPattern(const char *pattern, quint64 number)
{
    // Holds 21 letters, without I, O, Q, W and Y. The remainder by 21 in the loop is this length,
    // so the two must change together, or the index would miss letters or run past the end. In
    // "#####-@@@#", 12345 gives 12345 / 7 = 1763, and the places 20, 2 and 5 for its three
    // letters: "01234-ZCF5".
    static const char Letters[] = "ABCDEFGHJKLMNPRSTUVXZ";
    // Has to be known before the loop, because the first # met takes the highest digit and that
    // depends on how many follow.
    const int digits = patternCapacityDigits(pattern);
    QString out;
    // Counts down from the highest place to the units, one step for each # and none for other
    // characters. As it starts from the count of the same pattern, it is 0 at the last # and never
    // negative when used.
    int digit = digits - 1;
    int letter = 0;
    for (const char *p = pattern; *p; ++p) {
        if (*p == '#') {
            out += QChar(u'0' + digitAt(number, digit--));
        } else if (*p == '@') {
            // Letters only decorate: they come from the number, so they never make two
            // different numbers' texts equal or one number's texts differ.
            out += QChar::fromLatin1(Letters[(number / 7 + 3 * quint64(letter++)) % 21]);
        } else {
            // Copies one byte as one character, so patterns must stay plain ASCII: an accented
            // letter in UTF-8 would come out as two characters.
            out += QChar::fromLatin1(*p);
        }
    }
    return out;
}

// Gives what fillPattern writes in place of each #, and nothing else: 1234 with "FX ###-###" gives
// "001234". Fixed digits are left out too, so 1234567 with "82 0# ### ###" gives "1234567",
// without the 820 that the full text begins with. It is therefore not the same as stripping the
// signs and letters from the full reference.
QString patternDigits(const char *pattern, quint64 number)
{
    // The same count as in fillPattern keeps the two in step: equal width, equal leading zeros and
    // equal loss of digits when the number is too large.
    const int digits = patternCapacityDigits(pattern);
    QString out;
    // Runs from the highest place down to the units, as text is read. A pattern without # makes it
    // start at -1, so it does not run and the result is empty.
    for (int k = digits - 1; k >= 0; --k)
        out += QChar(u'0' + digitAt(number, k));
    return out;
}

} // namespace ShopVocabulary
