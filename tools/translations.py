"""Every text a child reads on the menus, in the game's six languages.

Read by make_content.py. Each table maps the English text to its translations in the order of
LANGUAGES after English. Translations are written the way a primary teacher in that country
labels the exercise: short school forms that fit a button, a typographic apostrophe (’),
and in French a no-break space (U+00A0) before "?" and "!" so the mark never starts a new line.
"""

# The languages' identities: stored in the preferences and matched against every translation,
# so the spelling (accents included) must never change.
LANGUAGES = ["English", "Français", "Español", "Deutsch", "Italiano", "Polski"]
DEFAULT_LANGUAGE = "English"
FLAGS = {"English": "flags/en", "Français": "flags/fr", "Español": "flags/es",
         "Deutsch": "flags/de", "Italiano": "flags/it", "Polski": "flags/pl"}

TIMES = "\u00d7"
DIVIDE = "\u00f7"
NBSP = "\u00a0"
# The signs in names follow each country's school notation, as the prompts do
# (content/README.md): a raised dot for times in German and Polish, a colon for division.
DOT = "\u00b7"
COLON = ":"


def _ItalianOf(n):
    """"del 7", but "dell’8": Italian elides before a number read with a vowel (uno, otto,
    undici)."""
    return f"dell’{n}" if n in (1, 8, 11) else f"del {n}"


# ----------------------------------------------------------------------------------------------
# Game-mode names: English -> (Français, Español, Deutsch, Italiano, Polski)

MODE_NAMES = {
    "Addition": ("Additions", "Sumas", "Addieren", "Addizioni", "Dodawanie"),
    "Times tables": ("Tables de multiplication", "Tablas de multiplicar", "Einmaleins",
                     "Tabelline", "Tabliczka mnożenia"),
    "Division facts": ("Divisions", "Divisiones", "Teilen", "Divisioni", "Dzielenie"),
    "Doubling": ("Doubles", "Dobles", "Verdoppeln", "Doppi", "Podwajanie"),
    "Halving": ("Moitiés", "Mitades", "Halbieren", "Metà", "Połowy"),
    "Number bonds": ("Compléments", "Complementos", "Ergänzen", "Numeri amici",
                     "Uzupełnianie"),
    **{f"Level {n}": (f"Niveau {n}", f"Nivel {n}", f"Stufe {n}", f"Livello {n}", f"Poziom {n}")
       for n in range(1, 5)},
}


# ----------------------------------------------------------------------------------------------
# Sub-game names: English -> (Français, Español, Deutsch, Italiano, Polski)

SUB_GAME_NAMES = {
    # Addition
    **{f"Adding {n}": (f"Ajouter {n}", f"Sumar {n}", f"Plus {n}", f"Aggiungi {n}", f"Dodaj {n}")
       for n in range(1, 11)},
    "Adding tens": ("Ajouter des dizaines", "Sumar decenas", "Zehner addieren",
                    "Aggiungi le decine", "Dodaj dziesiątki"),
    "Sums within 10": ("Additions jusqu’à 10", "Sumas hasta 10", "Plusaufgaben bis 10",
                       "Addizioni entro il 10", "Dodawanie do 10"),
    "Sums within 20": ("Additions jusqu’à 20", "Sumas hasta 20", "Plusaufgaben bis 20",
                       "Addizioni entro il 20", "Dodawanie do 20"),

    # Times tables
    **{f"{n} times table": (f"Table de {n}", f"Tabla del {n}", f"{n}er-Reihe",
                            f"Tabellina {_ItalianOf(n)}", f"Mnożenie przez {n}")
       for n in range(1, 13)},
    "Mixed 2, 5 and 10": ("Tables de 2, 5 et 10", "Tablas del 2, 5 y 10", "Reihen 2, 5 und 10",
                          "Tabelline del 2, 5 e 10", "Mnożenie przez 2, 5 i 10"),
    "Mixed 3, 4 and 8": ("Tables de 3, 4 et 8", "Tablas del 3, 4 y 8", "Reihen 3, 4 und 8",
                         "Tabelline del 3, 4 e 8", "Mnożenie przez 3, 4 i 8"),
    "Mixed 6, 7 and 9": ("Tables de 6, 7 et 9", "Tablas del 6, 7 y 9", "Reihen 6, 7 und 9",
                         "Tabelline del 6, 7 e 9", "Mnożenie przez 6, 7 i 9"),
    f"Mixed to 12 {TIMES} 12": (f"Tables jusqu’à 12 {TIMES} 12",
                                f"Tablas hasta 12 {TIMES} 12", f"Einmaleins bis 12 {DOT} 12",
                                f"Tabelline fino a 12 {TIMES} 12",
                                f"Mnożenie do 12 {DOT} 12"),

    # Division facts
    **{f"Divide by {n}": (f"Diviser par {n}", f"Dividir entre {n}", f"Teilen durch {n}",
                          f"Divisioni per {n}", f"Dzielenie przez {n}")
       for n in range(1, 13)},
    f"Mixed {DIVIDE} 2, 5 and 10": ("Divisions par 2, 5 et 10", "Dividir entre 2, 5 y 10",
                                    "Teilen durch 2, 5 und 10", "Divisioni per 2, 5 e 10",
                                    "Dzielenie przez 2, 5 i 10"),
    f"Mixed {DIVIDE} 3, 4 and 8": ("Divisions par 3, 4 et 8", "Dividir entre 3, 4 y 8",
                                   "Teilen durch 3, 4 und 8", "Divisioni per 3, 4 e 8",
                                   "Dzielenie przez 3, 4 i 8"),
    f"Mixed {DIVIDE} 6, 7 and 9": ("Divisions par 6, 7 et 9", "Dividir entre 6, 7 y 9",
                                   "Teilen durch 6, 7 und 9", "Divisioni per 6, 7 e 9",
                                   "Dzielenie przez 6, 7 i 9"),
    f"Mixed to 144 {DIVIDE} 12": (f"Divisions jusqu’à 144 {COLON} 12",
                                  f"Dividir hasta 144 {COLON} 12", f"Teilen bis 144 {COLON} 12",
                                  f"Divisioni fino a 144 {COLON} 12",
                                  f"Dzielenie do 144 {COLON} 12"),

    # Doubling
    "Doubles to 10": ("Doubles jusqu’à 10", "Dobles hasta 10", "Verdoppeln bis 10",
                      "Doppi fino a 10", "Podwajanie do 10"),
    "Doubles to 20": ("Doubles jusqu’à 20", "Dobles hasta 20", "Verdoppeln bis 20",
                      "Doppi fino a 20", "Podwajanie do 20"),
    "Double 5s to 100": ("Doubles de 5 en 5 à 100", "Dobles de 5 en 5 hasta 100",
                         "Verdoppeln: 5er bis 100", "Doppi di 5 in 5 fino a 100",
                         "Podwajanie co 5 do 100"),
    "Double 10s to 100": ("Doubles des dizaines", "Dobles de decenas", "Zehner verdoppeln",
                          "Doppi delle decine", "Podwajanie dziesiątek"),
    "Double 100s to 1000": ("Doubles des centaines", "Dobles de centenas", "Hunderter verdoppeln",
                            "Doppi delle centinaia", "Podwajanie setek"),
    "Double tenths to 1": ("Doubles des dixièmes", "Dobles de décimas",
                           "Zehntel verdoppeln", "Doppi dei decimi",
                           "Podwajanie dziesiątych"),

    # Halving
    "Halves to 20": ("Moitiés jusqu’à 20", "Mitades hasta 20", "Halbieren bis 20",
                     "Metà fino a 20", "Połowy do 20"),
    "Halves to 40": ("Moitiés jusqu’à 40", "Mitades hasta 40", "Halbieren bis 40",
                     "Metà fino a 40", "Połowy do 40"),
    "Halve 10s to 200": ("Moitiés des dizaines", "Mitades de decenas", "Zehner halbieren",
                         "Metà delle decine", "Połowy dziesiątek"),
    "Halve 100s to 2000": ("Moitiés des centaines", "Mitades de centenas",
                           "Hunderter halbieren", "Metà delle centinaia",
                           "Połowy setek"),
    "Halve odd numbers": ("Moitiés des nombres impairs", "Mitades de números impares",
                          "Ungerade Zahlen halbieren", "Metà dei numeri dispari",
                          "Połowy liczb nieparzystych"),

    # Number bonds
    "Bonds to 10": ("Compléments à 10", "Completar 10", "Ergänzen bis 10",
                    "Amici del 10", "Uzupełnianie do 10"),
    "Bonds to 20": ("Compléments à 20", "Completar 20", "Ergänzen bis 20",
                    "Amici del 20", "Uzupełnianie do 20"),
    "Bonds to 100 in tens": ("Compléments à 100 par 10", "Completar 100 de 10 en 10",
                             "Zehner bis 100 ergänzen", "Amici del 100 (decine)",
                             "Uzupełnianie do 100 co 10"),
    "Bonds to 100 in fives": ("Compléments à 100 par 5", "Completar 100 de 5 en 5",
                              "Fünfer bis 100 ergänzen", "Amici del 100 di 5 in 5",
                              "Uzupełnianie do 100 co 5"),
    "Bonds to 1000": ("Compléments à 1000", "Completar 1000", "Ergänzen bis 1000",
                      "Amici del 1000", "Uzupełnianie do 1000"),
    "Bonds to 1 in tenths": ("Compléments à 1 (dixièmes)",
                             "Completar 1 con décimas", "Zehntel bis 1 ergänzen",
                             "Amici dell’1 (decimi)", "Uzupełnianie do 1 co 0,1"),

    # Level 1
    "Add 1 and 2": ("Ajouter 1 et 2", "Sumar 1 y 2", "Plus 1 und 2", "Aggiungi 1 e 2",
                    "Dodaj 1 i 2"),
    "Sums and doubles": ("Additions et doubles", "Sumas y dobles", "Plus und Verdoppeln",
                         "Addizioni e doppi", "Dodawanie i podwajanie"),
    "Bonds and doubles": ("Compléments et doubles", "Complementos y dobles",
                          "Ergänzen und Verdoppeln", "Amici del 10 e doppi",
                          "Uzupełnianie i podwajanie"),

    # Level 2
    "Adding and doubles": ("Additions et doubles à 20", "Sumas y dobles hasta 20",
                           "Plus und Verdoppeln bis 20", "Addizioni e doppi fino a 20",
                           "Dodaj i podwój do 20"),
    "Tables and halves": ("Tables et moitiés", "Tablas y mitades", "Einmaleins und Halbieren",
                          "Tabelline e metà", "Mnożenie i połowy"),
    "Bonds to 20 and 100": ("Compléments à 20 et 100", "Completar 20 y 100",
                            "Ergänzen bis 20 und 100", "Amici del 20 e del 100",
                            "Uzupełnianie do 20 i 100"),

    # Level 3
    "Tens and doubles": ("Dizaines et doubles", "Decenas y dobles", "Zehner und Verdoppeln",
                         "Decine e doppi", "Dziesiątki i podwajanie"),
    "Times and sharing": ("Tables et divisions", "Tablas y divisiones", "Malnehmen und Teilen",
                          "Tabelline e divisioni", "Mnożenie i dzielenie"),
    "Sharing and halves": ("Divisions et moitiés", "Divisiones y mitades",
                           "Teilen und Halbieren", "Divisioni e metà",
                           "Dzielenie i połowy"),

    # Level 4
    f"Tables to 12 {TIMES} 12": (f"Tables jusqu’à 12 {TIMES} 12",
                                 f"Tablas hasta 12 {TIMES} 12", f"Einmaleins bis 12 {DOT} 12",
                                 f"Tabelline fino a 12 {TIMES} 12",
                                 f"Mnożenie do 12 {DOT} 12"),
    "Division mix": ("Divisions mélangées", "Divisiones mezcladas", "Teilen gemischt",
                     "Divisioni miste", "Mieszane dzielenie"),
    "Halves and bonds": ("Moitiés et compléments", "Mitades y complementos",
                         "Halbieren und Ergänzen", "Metà e numeri amici",
                         "Połowy i uzupełnianie"),

    # The last sheet of every level
    **{f"Level {n} mix": (f"Mélange niveau {n}", f"Mezcla nivel {n}", f"Stufe {n} gemischt",
                          f"Misto livello {n}", f"Mieszanka poziomu {n}")
       for n in range(1, 5)},
}


# ----------------------------------------------------------------------------------------------
# Help texts of the game modes, shown and read aloud when a round opens:
# English -> (Français, Español, Deutsch, Italiano, Polski)

HELP_TEXTS = {
    "Add the two numbers at the top. Then tap the card with the answer!": (
        f"Ajoute les deux nombres en haut. Puis touche la carte avec la réponse{NBSP}!",
        "Suma los dos números de arriba. ¡Luego toca la carta con la respuesta!",
        "Rechne die zwei Zahlen oben zusammen. Dann tippe auf die Karte mit dem Ergebnis!",
        "Somma i due numeri in alto. Poi tocca la carta con il risultato!",
        "Dodaj dwie liczby na górze. Potem dotknij karty z wynikiem!"),
    "Work out the times fact at the top. Tap the card that matches!": (
        f"Calcule la multiplication en haut. Touche la bonne carte{NBSP}!",
        "Calcula la multiplicación de arriba. ¡Toca la carta correcta!",
        "Rechne die Malaufgabe oben aus. Tippe auf die passende Karte!",
        "Calcola la moltiplicazione in alto. Tocca la carta giusta!",
        "Policz mnożenie na górze. Dotknij pasującej karty!"),
    "Share the big number into equal groups. How many in each group? "
    "Tap the card with the answer!": (
        f"Partage le grand nombre en parts égales. Combien dans chaque part{NBSP}? "
        f"Touche la carte avec la réponse{NBSP}!",
        "Reparte el número grande en grupos iguales. ¿Cuántos hay en cada grupo? "
        "¡Toca la carta con la respuesta!",
        "Verteile die große Zahl gleich auf Gruppen. Wie viele sind in jeder Gruppe? "
        "Tippe auf die Karte mit dem Ergebnis!",
        "Dividi il numero grande in gruppi uguali. Quanti in ogni gruppo? "
        "Tocca la carta con il risultato!",
        "Podziel dużą liczbę na równe grupy. Ile jest w każdej grupie? "
        "Dotknij karty z wynikiem!"),
    "Double means add the number to itself, like 4 + 4. Tap the card with the double!": (
        f"Le double, c’est le nombre plus lui-même, comme 4 + 4. Touche la carte avec le double{NBSP}!",
        "El doble es sumar el número consigo mismo, como 4 + 4. ¡Toca la carta con el doble!",
        "Verdoppeln heißt, die Zahl zu sich selbst addieren, wie 4 + 4. "
        "Tippe auf die Karte mit dem Doppelten!",
        "Il doppio è il numero più se stesso, come 4 + 4. Tocca la carta con il doppio!",
        "Podwoić to dodać liczbę do niej samej, jak 4 + 4. Dotknij karty z podwojoną liczbą!"),
    "Half means two equal parts. Half of 8 is 4, because 4 + 4 = 8. "
    "Tap the card with the half!": (
        "La moitié, c’est une de deux parts égales. La moitié de 8 est 4, car 4 + 4 = 8. "
        f"Touche la carte avec la moitié{NBSP}!",
        "La mitad es una de dos partes iguales. La mitad de 8 es 4, porque 4 + 4 = 8. "
        "¡Toca la carta con la mitad!",
        "Die Hälfte ist einer von zwei gleichen Teilen. Die Hälfte von 8 ist 4, denn 4 + 4 = 8. "
        "Tippe auf die Karte mit der Hälfte!",
        "La metà è una di due parti uguali. La metà di 8 è 4, perché 4 + 4 = 8. "
        "Tocca la carta con la metà!",
        "Połowa to jedna z dwóch równych części. Połowa z 8 to 4, bo 4 + 4 = 8. "
        "Dotknij karty z połową!"),
    "Which number is missing? Find the number that makes the total, then tap its card!": (
        f"Quel nombre manque{NBSP}? Trouve le nombre qui complète le total, puis touche sa carte{NBSP}!",
        "¿Qué número falta? Busca el número que completa el total y toca su carta.",
        "Welche Zahl fehlt? Finde die Zahl, die zur Summe ergänzt, und tippe auf ihre Karte!",
        "Quale numero manca? Trova il numero che completa il totale, poi tocca la sua carta!",
        "Jakiej liczby brakuje? Znajdź liczbę, która uzupełnia sumę, i dotknij jej karty!"),
    "Adding, doubles and bonds to 10, all mixed up! "
    "Read the question and tap the card with the answer.": (
        f"Additions, doubles et compléments à 10, tout mélangé{NBSP}! "
        "Lis la question et touche la carte avec la réponse.",
        "¡Sumas, dobles y complementos a 10, todo mezclado! "
        "Lee la pregunta y toca la carta con la respuesta.",
        "Plus, Verdoppeln und Ergänzen bis 10, alles gemischt! "
        "Lies die Aufgabe und tippe auf die Karte mit dem Ergebnis.",
        "Addizioni, doppi e amici del 10, tutto mescolato! "
        "Leggi la domanda e tocca la carta con il risultato.",
        "Dodawanie, podwajanie i uzupełnianie do 10, wszystko razem! "
        "Przeczytaj pytanie i dotknij karty z wynikiem."),
    "Adding to 20, the 2, 5 and 10 times tables, halves and bonds. "
    "Read the question and tap the right card!": (
        "Additions jusqu’à 20, tables de 2, 5 et 10, moitiés et compléments. "
        f"Lis la question et touche la bonne carte{NBSP}!",
        "Sumas hasta 20, tablas del 2, 5 y 10, mitades y complementos. "
        "¡Lee la pregunta y toca la carta correcta!",
        "Plus bis 20, die 2er-, 5er- und 10er-Reihe, Halbieren und Ergänzen. "
        "Lies die Aufgabe und tippe auf die richtige Karte!",
        "Addizioni fino a 20, tabelline del 2, 5 e 10, metà e amici dei numeri. "
        "Leggi la domanda e tocca la carta giusta!",
        "Dodawanie do 20, mnożenie przez 2, 5 i 10, połowy i uzupełnianie. "
        "Przeczytaj pytanie i dotknij dobrej karty!"),
    "Tens, doubles, halves and the 3, 4 and 8 times tables. "
    "Take your time and tap the card with the answer!": (
        "Dizaines, doubles, moitiés et tables de 3, 4 et 8. "
        f"Prends ton temps et touche la carte avec la réponse{NBSP}!",
        "Decenas, dobles, mitades y tablas del 3, 4 y 8. "
        "¡Tómate tu tiempo y toca la carta con la respuesta!",
        "Zehner, Verdoppeln, Halbieren und die 3er-, 4er- und 8er-Reihe. "
        "Lass dir Zeit und tippe auf die Karte mit dem Ergebnis!",
        "Decine, doppi, metà e tabelline del 3, 4 e 8. "
        "Prenditi il tuo tempo e tocca la carta con il risultato!",
        "Dziesiątki, podwajanie, połowy i mnożenie przez 3, 4 i 8. "
        "Nie spiesz się i dotknij karty z wynikiem!"),
    "The big challenge: all the times tables, sharing, halves and bonds to 1000. "
    "You can do it!": (
        f"Le grand défi{NBSP}: toutes les tables, les divisions, les moitiés et les compléments à 1000. "
        f"Tu peux y arriver{NBSP}!",
        "El gran reto: todas las tablas, divisiones, mitades y complementos a 1000. ¡Tú puedes!",
        "Die große Herausforderung: das ganze Einmaleins, Teilen, Halbieren und Ergänzen bis 1000. "
        "Du schaffst das!",
        "La grande sfida: tutte le tabelline, le divisioni, le metà e gli amici del 1000. "
        "Ce la puoi fare!",
        "Wielkie wyzwanie: cała tabliczka mnożenia, dzielenie, połowy i uzupełnianie do 1000. "
        "Dasz radę!"),
}


# ----------------------------------------------------------------------------------------------
# Spoken forms of the prompts, handed to the speech synthesizer; {0} and {1} are numbers in
# digits, which the voice reads in its own language: key -> (English, Français, Español,
# Deutsch, Italiano, Polski)

SPEECH = {
    "speech.add": ("{0} plus {1}", "{0} plus {1}", "{0} más {1}", "{0} plus {1}", "{0} più {1}",
                   "{0} dodać {1}"),
    "speech.subtract": ("{0} minus {1}", "{0} moins {1}", "{0} menos {1}", "{0} minus {1}",
                        "{0} meno {1}", "{0} odjąć {1}"),
    "speech.times": ("{0} times {1}", "{0} fois {1}", "{0} por {1}", "{0} mal {1}",
                     "{0} per {1}", "{0} razy {1}"),
    "speech.divide": ("{0} divided by {1}", "{0} divisé par {1}", "{0} entre {1}",
                      "{0} geteilt durch {1}", "{0} diviso {1}", "{0} podzielić przez {1}"),
    "speech.double": ("double {0}", "le double de {0}", "el doble de {0}", "das Doppelte von {0}",
                      "il doppio di {0}", "podwój {0}"),
    "speech.half": ("half of {0}", "la moitié de {0}", "la mitad de {0}", "die Hälfte von {0}",
                    "la metà di {0}", "połowa z {0}"),
    "speech.bond": ("{0} and what make {1}?", f"{{0}} plus combien font {{1}}{NBSP}?",
                    "¿{0} más cuánto es {1}?", "{0} plus wie viel ist {1}?",
                    "{0} più quanto fa {1}?", "{0} dodać ile to {1}?"),
    # A decimal number: {0} the whole part, {1} the digits after the point, one by one.
    "speech.decimal": ("{0} point {1}", "{0} virgule {1}", "{0} coma {1}", "{0} Komma {1}",
                       "{0} virgola {1}", "{0} przecinek {1}"),
}


# ----------------------------------------------------------------------------------------------
# Menu texts: key -> (English, Français, Español, Deutsch, Italiano, Polski)

# Keys whose text is a title or a hint line; every other key labels a button or a small field,
# which allows fewer characters.
UI_TITLE_KEYS = {
    "title.subtitle", "appmode.title", "appmode.by_topic_hint", "appmode.by_level_hint",
    "gamemode.title_topic", "gamemode.title_level", "rowchooser.hint", "settings.title",
    "settings.motion",
    "round.paused", "round.help_title", "round.go", "end.title", "end.great", "end.good", "results.title",
    "grownups.title", "grownups.about", "feedback.title", "feedback.email", "feedback.message",
    "feedback.summary", "feedback.failed", "about.title", "settings.read_aloud", "lock.title",
    "lock.question", "about.version",
    "appmode.tricky", "appmode.tricky_hint", "tricky.none_title",
    "players.title", "players.new_title", "players.picture", "players.manage_title",
    "players.rename_title", "facts.title", "facts.rounds_week", "facts.minutes_week",
    "facts.secure_count", "facts.of", "facts.chart", "facts.accuracy", "facts.speed",
    "facts.not_seen", "facts.learning", "facts.getting_there", "facts.secure", "facts.bonds_ten",
    "facts.bonds_twenty", "facts.attempts", "facts.right", "facts.median", "facts.last_seen",
    "facts.today", "facts.yesterday", "facts.days_ago", "facts.never",
}

# Keys whose text is a sentence or a paragraph in a popup, where it wraps.
UI_TEXT_KEYS = {
    "grownups.hint", "grownups.not_set_up", "feedback.email_hint", "feedback.message_hint",
    "feedback.sent", "feedback.no_connection", "feedback.server_error", "feedback.timed_out",
    "about.body", "about.credits", "end.sentence", "lock.sequence", "mysheets.none",
    "tricky.none_hint", "end.secure_one", "end.secure_few", "end.secure_many",
    "players.delete_confirm", "players.manage_hint", "facts.tap_hint",
    "end.keep",
}

UI = {
    "title.play": ("Play", "Jouer", "Jugar", "Spielen", "Gioca", "Graj"),
    "title.settings": ("Settings", "Réglages", "Ajustes", "Einstellungen", "Impostazioni",
                       "Ustawienia"),
    "title.language": ("Language", "Langue", "Idioma", "Sprache", "Lingua", "Język"),
    "title.sound": ("Sound", "Son", "Sonido", "Ton", "Suono", "Dźwięk"),
    "title.fullscreen": ("Full screen", "Plein écran", "Pantalla grande", "Vollbild",
                         "Schermo intero", "Pełny ekran"),
    "title.subtitle": ("Quick maths facts!", f"Calcul mental rapide{NBSP}!",
                       "¡Cálculo mental rápido!", "Schnell im Kopf rechnen!",
                       "Calcolo mentale veloce!", "Szybkie liczenie w pamięci!"),

    "appmode.title": ("How do you want to play?", f"Comment veux-tu jouer{NBSP}?",
                      "¿Cómo quieres jugar?", "Wie möchtest du spielen?",
                      "Come vuoi giocare?", "Jak chcesz grać?"),
    "appmode.by_topic": ("Play by topic", "Par thème", "Jugar por tema", "Nach Thema",
                         "Per tema", "Według tematu"),
    "appmode.by_level": ("Play by level", "Par niveau", "Jugar por nivel", "Nach Stufe",
                         "Per livello", "Według poziomu"),
    "appmode.by_topic_hint": ("Pick one kind of sum", "Un seul type de calcul",
                              "Elige un tipo de cuenta", "Wähle eine Rechenart",
                              "Scegli un tipo di conto",
                              "Wybierz jeden rodzaj działań"),
    "appmode.by_level_hint": ("Mixed sums, step by step", "Calculs mélangés, pas à pas",
                              "Cuentas mezcladas, paso a paso", "Gemischt, Schritt für Schritt",
                              "Conti misti, passo dopo passo",
                              "Różne działania, krok po kroku"),

    # The practice of the facts a child found hard: "tricky", never "wrong" or "failed".
    "appmode.tricky": ("Tricky facts", "Calculs difficiles", "Cuentas difíciles",
                       "Knifflige Aufgaben", "Conti difficili", "Trudne działania"),
    "appmode.tricky_hint": ("Practise the ones you find hard", "Revois ceux qui étaient durs",
                            "Repasa las que te costaron", "Übe, was noch schwer ist",
                            "Ripassa quelli più difficili", "Poćwicz te trudniejsze"),
    "tricky.none_title": ("No tricky facts right now!", f"Rien à revoir pour l’instant{NBSP}!",
                          "¡Nada que repasar ahora!", "Gerade nichts zu üben!",
                          "Niente da ripassare ora!", "Teraz nie ma nic do powtórki!"),
    "tricky.none_hint": ("You know them all for today. Try the game you find hardest:",
                         f"Tu les connais tous pour aujourd’hui. Essaie le jeu le plus difficile pour toi{NBSP}:",
                         "Hoy te las sabes todas. Prueba el juego que más te cuesta:",
                         "Heute kannst du alle. Probier das Spiel, das dir am schwersten fällt:",
                         "Oggi li sai tutti. Prova il gioco che trovi più difficile:",
                         "Na dziś znasz wszystkie. Spróbuj gry, która jest dla ciebie najtrudniejsza:"),

    "gamemode.title_topic": ("Choose a topic", "Choisis un thème", "Elige un tema",
                             "Wähle ein Thema", "Scegli un tema", "Wybierz temat"),
    "gamemode.title_level": ("Choose a level", "Choisis un niveau", "Elige un nivel",
                             "Wähle eine Stufe", "Scegli un livello", "Wybierz poziom"),

    "rowchooser.hint": ("Pick a game", "Choisis un jeu", "Elige un juego", "Wähle ein Spiel",
                        "Scegli un gioco", "Wybierz grę"),

    "common.back": ("Back", "Retour", "Atrás", "Zurück", "Indietro", "Powrót"),
    "common.home": ("Home", "Accueil", "Inicio", "Startseite", "Inizio", "Ekran główny"),
    "common.close": ("Close", "Fermer", "Cerrar", "Schließen", "Chiudi", "Zamknij"),

    "settings.title": ("Round settings", "Réglages de la partie", "Ajustes de la partida",
                       "Rundeneinstellungen", "Impostazioni partita", "Ustawienia rundy"),
    "settings.time": ("Time", "Temps", "Tiempo", "Zeit", "Tempo", "Czas"),
    "settings.questions": ("Questions", "Questions", "Preguntas", "Aufgaben", "Domande",
                           "Pytania"),
    "settings.timer_on": ("Timer On", "Avec chrono", "Con reloj", "Mit Zeit", "Con timer",
                          "Na czas"),
    "settings.timer_off": ("Timer Off", "Sans chrono", "Sin reloj", "Ohne Zeit", "Senza timer",
                           "Bez czasu"),
    # The round's length in seconds; {0} is the number.
    "settings.seconds": ("{0}s", "{0} s", "{0} s", "{0} s", "{0} s", "{0} s"),
    "settings.read_aloud": ("Read aloud", "Lire à voix haute", "Leer en voz alta", "Vorlesen",
                            "Leggi ad alta voce", "Czytaj na głos"),
    "settings.motion": ("Less motion", "Moins d’animations", "Menos movimiento",
                        "Weniger Bewegung", "Meno movimento", "Mniej ruchu"),

    "round.paused": ("Paused", "Pause", "En pausa", "Pause", "In pausa", "Pauza"),
    "round.resume": ("Resume", "Reprendre", "Seguir", "Weiter", "Riprendi", "Graj dalej"),
    "round.help": ("Help", "Aide", "Ayuda", "Hilfe", "Aiuto", "Pomoc"),
    "round.restart": ("Play again", "Rejouer", "Otra vez", "Noch einmal", "Gioca ancora",
                      "Jeszcze raz"),
    "round.choose": ("Choose another", "Autre choix", "Elegir otro", "Andere wählen",
                     "Scegli un altro", "Wybierz inny"),
    "round.menu": ("Main menu", "Menu principal", "Menú principal", "Hauptmenü",
                   "Menu principale", "Menu główne"),
    "round.help_title": ("How to play", "Comment jouer", "Cómo se juega", "So wird gespielt",
                         "Come si gioca", "Jak grać"),
    "round.go": ("Let’s go!", f"C’est parti{NBSP}!", "¡Vamos!",
                 "Los geht’s!", "Si parte!", "Zaczynamy!"),
    "round.score": ("Score", "Points", "Puntos", "Punkte", "Punti", "Punkty"),

    "end.title": ("Well done!", f"Bravo{NBSP}!", "¡Muy bien!", "Gut gemacht!", "Ben fatto!",
                  "Świetnie!"),
    # {0} is the count, always 1 or more. One form for 1, "few" for Polish 2-4 (not 12-14),
    # "many" for every other count; a language without a "few" form repeats its "many".
    "end.secure_one": ("{0} fact is now secure!", f"{{0}} calcul est maintenant acquis{NBSP}!",
                       "¡{0} cuenta ya está dominada!", "{0} Aufgabe sitzt jetzt!",
                       "Ora sai {0} conto a memoria!", "{0} działanie już opanowane!"),
    "end.secure_few": ("{0} facts are now secure!", f"{{0}} calculs sont maintenant acquis{NBSP}!",
                       "¡{0} cuentas ya están dominadas!", "{0} Aufgaben sitzen jetzt!",
                       "Ora sai {0} conti a memoria!", "{0} działania już opanowane!"),
    "end.secure_many": ("{0} facts are now secure!", f"{{0}} calculs sont maintenant acquis{NBSP}!",
                        "¡{0} cuentas ya están dominadas!", "{0} Aufgaben sitzen jetzt!",
                        "Ora sai {0} conti a memoria!", "{0} działań już opanowanych!"),
    "end.score": ("Score", "Points", "Puntos", "Punkte", "Punti", "Punkty"),
    "end.review": ("Check answers", "Mes réponses", "Ver respuestas", "Nachschauen",
                   "Vedi risposte", "Sprawdź"),
    "end.again": ("Play again", "Rejouer", "Otra vez", "Noch einmal", "Gioca ancora",
                  "Jeszcze raz"),
    "end.choose": ("Choose another", "Autre choix", "Elegir otro", "Andere wählen",
                   "Scegli un altro", "Wybierz inny"),
    "end.menu": ("Main menu", "Menu principal", "Menú principal", "Hauptmenü",
                 "Menu principale", "Menu główne"),
    "end.great": ("A great round!", f"Super partie{NBSP}!", "¡Una ronda genial!",
                  "Eine tolle Runde!", "Un’ottima partita!", "Świetna runda!"),
    "end.good": ("A good round!", f"Belle partie{NBSP}!", "¡Una buena ronda!",
                 "Eine gute Runde!", "Una bella partita!", "Dobra runda!"),
    "end.keep": ("Keep practising, you are getting there!",
                 f"Continue à t’entraîner, tu progresses{NBSP}!",
                 "¡Sigue practicando, lo vas consiguiendo!",
                 "Übe weiter, du wirst immer besser!",
                 "Continua ad allenarti, ci stai arrivando!",
                 "Ćwicz dalej, idzie ci coraz lepiej!"),
    "end.best": ("Best score", "Record", "Mejor marca", "Bestwert", "Record", "Rekord"),
    "results.title": ("Your answers", "Tes réponses", "Tus respuestas", "Deine Antworten",
                      "Le tue risposte", "Twoje odpowiedzi"),
    "results.question": ("Question", "Question", "Pregunta", "Aufgabe", "Domanda", "Pytanie"),
    "results.answer": ("Answer", "Réponse", "Respuesta", "Ergebnis", "Risposta", "Wynik"),
    # Every card tapped for the prompt, in order: a list, not one choice.
    "results.tried": ("You tapped", "Tes essais", "Tus intentos", "Deine Versuche",
                      "Tentativi", "Twoje próby"),
    # The end sentence: the two numbers stay wrapped in their tags.
    "end.sentence": ("You got <color=blue><b>{0}</b></color> out of <color=blue><b>{1}</b></color> correct",
                     "Tu as <color=blue><b>{0}</b></color> bonnes réponses sur <color=blue><b>{1}</b></color>",
                     "Has acertado <color=blue><b>{0}</b></color> de <color=blue><b>{1}</b></color>",
                     "Du hast <color=blue><b>{0}</b></color> von <color=blue><b>{1}</b></color> richtig",
                     "Hai indovinato <color=blue><b>{0}</b></color> su <color=blue><b>{1}</b></color>",
                     "Dobre odpowiedzi: <color=blue><b>{0}</b></color> z <color=blue><b>{1}</b></color>"),
    # The popup when the streak raises the multiplier; {0} is the new multiplier.
    "round.multiplier": ("x{0} Multipler", f"Points x{{0}}{NBSP}!", "¡Puntos x{0}!", "Punkte x{0}!",
                         "Punti x{0}!", "Punkty x{0}!"),
    # Word prompts of the doubling and halving sheets; {0} is the number in school notation.
    "prompt.double": ("Double {0}", "Double de {0}", "Doble de {0}", "Verdopple {0}",
                      "Doppio di {0}", "Podwój {0}"),
    "prompt.half": ("Half of {0}", "Moitié de {0}", "Mitad de {0}", "Hälfte von {0}",
                    "Metà di {0}", "Połowa z {0}"),
    # The grown-ups corner: for parents and teachers, so a plain, polite register.
    # A grown-up's own sheets: the mode's name on its tile and on the grown-ups menu, and what
    # the menu's page says about the files it found.
    "mysheets.name": ("My sheets", "Mes fiches", "Mis fichas", "Meine Blätter", "Le mie schede", "Moje karty"),
    "mysheets.none": ("No sheets of your own yet. Put sheet files in this folder:",
                      "Pas encore de fiches personnelles. Place les fichiers de fiches dans ce dossier :",
                      "Todavía no hay fichas propias. Coloque los archivos de fichas en esta carpeta:",
                      "Noch keine eigenen Blätter. Legen Sie die Dateien in diesen Ordner:",
                      "Ancora nessuna scheda personale. Metti i file delle schede in questa cartella:",
                      "Brak własnych kart. Umieść pliki kart w tym folderze:"),
    "mysheets.loaded": ("Loaded", "Chargées", "Cargadas", "Geladen", "Caricate", "Wczytane"),
    "mysheets.skipped": ("Skipped", "Ignorées", "Omitidas", "Übersprungen", "Saltate", "Pominięte"),
    "mysheets.folder": ("Folder", "Dossier", "Carpeta", "Ordner", "Cartella", "Folder"),
    "grownups.button": ("Grown-ups", "Parents", "Adultos", "Erwachsene", "Adulti", "Dorośli"),
    "grownups.title": ("Grown-ups", "Espace parents", "Para adultos", "Für Erwachsene",
                       "Per gli adulti", "Dla dorosłych"),
    "grownups.hint": ("Settings and information for parents and teachers.",
                      "Réglages et informations pour les parents et les enseignants.",
                      "Ajustes e información para madres, padres y docentes.",
                      "Einstellungen und Informationen für Eltern und Lehrkräfte.",
                      "Impostazioni e informazioni per genitori e insegnanti.",
                      "Ustawienia i informacje dla rodziców i nauczycieli."),
    # The adults' check in front of the grown-ups' corner.
    "lock.title": ("Are you an adult?", f"Tu es un adulte{NBSP}?", "¿Eres una persona adulta?",
                   "Bist du erwachsen?", "Sei un adulto?", "Czy jesteś osobą dorosłą?"),
    "lock.question": ("Answer the following question:", f"Réponds à cette question{NBSP}:",
                      "Responde a esta pregunta:", "Beantworte diese Frage:",
                      "Rispondi a questa domanda:", "Odpowiedz na to pytanie:"),
    "lock.sequence": ("Double tap the buttons in the following order:",
                      f"Touche deux fois les boutons dans cet ordre{NBSP}:",
                      "Toca dos veces los botones en este orden:",
                      "Tippe die Tasten zweimal in dieser Reihenfolge an:",
                      "Tocca due volte i pulsanti in quest’ordine:",
                      "Dotknij dwa razy przycisków w tej kolejności:"),
    "lock.confirm": ("Confirm", "Valider", "Confirmar", "Bestätigen", "Conferma", "Potwierdź"),
    "grownups.feedback": ("Send feedback", "Donner un avis", "Enviar opinión", "Feedback senden",
                          "Invia un parere", "Wyślij opinię"),
    "grownups.about": ("About Fact Sprint", "À propos de Fact Sprint", "Acerca de Fact Sprint",
                       "Über Fact Sprint", "Informazioni su Fact Sprint", "O grze Fact Sprint"),
    "grownups.not_set_up": ("Sending feedback is not set up in this copy of the game.",
                            "L’envoi d’avis n’est pas configuré dans cette version du jeu.",
                            "El envío de opiniones no está configurado en esta copia del juego.",
                            "Das Senden von Feedback ist in dieser Version des Spiels nicht eingerichtet.",
                            "L’invio di pareri non è configurato in questa copia del gioco.",
                            "Wysyłanie opinii nie jest skonfigurowane w tej wersji gry."),
    "feedback.title": ("Send feedback", "Donne ton avis", "Enviar una opinión", "Feedback senden",
                       "Inviare un parere", "Wyślij opinię"),
    "feedback.email": ("Your e-mail address", "Ton adresse e-mail", "Tu correo electrónico",
                       "Ihre E-Mail-Adresse", "Il tuo indirizzo e-mail", "Twój adres e-mail"),
    "feedback.email_hint": ("We use it only to answer you.",
                            "Nous l’utilisons uniquement pour te répondre.",
                            "Solo lo usaremos para responderte.",
                            "Wir verwenden sie nur, um Ihnen zu antworten.",
                            "Lo useremo solo per risponderti.",
                            "Użyjemy go wyłącznie, aby Ci odpowiedzieć."),
    "feedback.message": ("Your message", "Ton message", "Tu mensaje", "Ihre Nachricht",
                         "Il tuo messaggio", "Twoja wiadomość"),
    "feedback.message_hint": ("What would you like to tell us?",
                              f"Que veux-tu nous dire{NBSP}?",
                              "¿Qué te gustaría contarnos?",
                              "Was möchten Sie uns mitteilen?",
                              "Che cosa vorresti dirci?",
                              "Co chcesz nam przekazać?"),
    "feedback.summary": ("Check and send", "Vérifier et envoyer", "Revisar y enviar",
                         "Prüfen und senden", "Controlla e invia", "Sprawdź i wyślij"),
    "feedback.back": ("Back", "Retour", "Atrás", "Zurück", "Indietro", "Wstecz"),
    "feedback.next": ("Next", "Suivant", "Siguiente", "Weiter", "Avanti", "Dalej"),
    "feedback.send": ("Send", "Envoyer", "Enviar", "Senden", "Invia", "Wyślij"),
    "feedback.retry": ("Try again", "Réessayer", "Reintentar", "Erneut senden", "Riprova",
                       "Wyślij ponownie"),
    "feedback.sending": ("Sending…", "Envoi…", "Enviando…", "Senden…", "Invio…", "Wysyłanie…"),
    "feedback.sent": ("Thank you! Your message has been sent.",
                      f"Merci{NBSP}! Ton message a bien été envoyé.",
                      "¡Gracias! Tu mensaje se ha enviado.",
                      "Vielen Dank! Ihre Nachricht wurde gesendet.",
                      "Grazie! Il tuo messaggio è stato inviato.",
                      "Dziękujemy! Twoja wiadomość została wysłana."),
    "feedback.failed": ("Not sent", "Message non envoyé", "No se ha enviado", "Nicht gesendet",
                        "Non inviato", "Nie wysłano"),
    "feedback.no_connection": ("The message could not be sent: there is no connection to our service. "
                               "Please check the internet connection and try again.",
                               f"Le message n’a pas pu être envoyé{NBSP}: notre service est injoignable. "
                               "Vérifie la connexion à Internet, puis réessaie.",
                               "No se ha podido enviar el mensaje: no hay conexión con nuestro servicio. "
                               "Comprueba la conexión a internet y vuelve a intentarlo.",
                               "Die Nachricht konnte nicht gesendet werden: Unser Dienst ist nicht erreichbar. "
                               "Bitte prüfen Sie die Internetverbindung und versuchen Sie es erneut.",
                               "Non è stato possibile inviare il messaggio: il nostro servizio non è raggiungibile. "
                               "Controlla la connessione a internet e riprova.",
                               "Nie udało się wysłać wiadomości: brak połączenia z naszą usługą. "
                               "Sprawdź połączenie z internetem i spróbuj ponownie."),
    "feedback.server_error": ("Our service could not accept the message just now. Please try again later.",
                              "Notre service n’a pas pu accepter le message pour le moment. "
                              "Réessaie plus tard.",
                              "Nuestro servicio no ha podido aceptar el mensaje en este momento. "
                              "Inténtalo de nuevo más tarde.",
                              "Unser Dienst konnte die Nachricht gerade nicht annehmen. "
                              "Bitte versuchen Sie es später noch einmal.",
                              "Il nostro servizio non ha potuto accettare il messaggio in questo momento. "
                              "Riprova più tardi.",
                              "Nasza usługa nie mogła teraz przyjąć wiadomości. Spróbuj ponownie później."),
    "feedback.timed_out": ("Our service took too long to answer. Please try again.",
                           "Notre service a mis trop de temps à répondre. Réessaie.",
                           "Nuestro servicio ha tardado demasiado en responder. Vuelve a intentarlo.",
                           "Unser Dienst hat zu lange für eine Antwort gebraucht. "
                           "Bitte versuchen Sie es erneut.",
                           "Il nostro servizio ha impiegato troppo tempo a rispondere. Riprova.",
                           "Nasza usługa zbyt długo nie odpowiadała. Spróbuj ponownie."),
    # The version line of About: "App Version: 0.1.0 OS: Linux …".
    "about.version": ("App Version:", f"Version du jeu{NBSP}:", "Versión del juego:", "Spielversion:",
                      "Versione del gioco:", "Wersja gry:"),
    "about.os": ("OS:", f"Système{NBSP}:", "Sistema:", "System:", "Sistema:", "System:"),
    "about.title": ("About Fact Sprint", "À propos de Fact Sprint", "Acerca de Fact Sprint",
                    "Über Fact Sprint", "Informazioni su Fact Sprint", "O grze Fact Sprint"),
    "about.body": ("Fact Sprint helps children practise their maths facts: addition, times tables, "
                   "division, doubling, halving and number bonds, in short and cheerful rounds.",
                   f"Fact Sprint aide les enfants à s’entraîner au calcul{NBSP}: additions, tables de "
                   "multiplication, divisions, doubles, moitiés et compléments, en manches courtes et joyeuses.",
                   "Fact Sprint ayuda a los niños a practicar el cálculo: sumas, tablas de multiplicar, "
                   "divisiones, dobles, mitades y números amigos, en rondas cortas y alegres.",
                   "Fact Sprint hilft Kindern, das Rechnen zu üben: Plusaufgaben, das Einmaleins, "
                   "Geteiltaufgaben, Verdoppeln, Halbieren und Zahlzerlegungen, in kurzen, fröhlichen Runden.",
                   "Fact Sprint aiuta i bambini ad allenarsi con il calcolo: addizioni, tabelline, "
                   "divisioni, doppi, metà e amici dei numeri, in partite brevi e allegre.",
                   "Fact Sprint pomaga dzieciom ćwiczyć liczenie: dodawanie, tabliczkę mnożenia, "
                   "dzielenie, podwajanie, połowy i dopełnianie liczb, w krótkich i wesołych rundach."),
    "about.credits": ("Letters: Andika by SIL International, under the SIL Open Font License 1.1. "
                      "Made with SDL2, SDL2_ttf, SDL2_image, SDL2_mixer (zlib), librsvg, cairo (LGPL 2.1), libcurl (curl), nlohmann/json, fmt (MIT), CLI11 (BSD 3-clause); voices: espeak-ng (GPL 3).",
                      f"Police{NBSP}: Andika de SIL International, sous licence SIL Open Font License 1.1. "
                      "Réalisé avec SDL2, SDL2_ttf, SDL2_image, SDL2_mixer (zlib), librsvg, cairo (LGPL 2.1), libcurl (curl), nlohmann/json, fmt (MIT), CLI11 (BSD 3-clause); voix\u00a0: espeak-ng (GPL 3).",
                      "Letra: Andika de SIL International, con la licencia SIL Open Font License 1.1. "
                      "Hecho con SDL2, SDL2_ttf, SDL2_image, SDL2_mixer (zlib), librsvg, cairo (LGPL 2.1), libcurl (curl), nlohmann/json, fmt (MIT), CLI11 (BSD 3-clause); voces: espeak-ng (GPL 3).",
                      "Schrift: Andika von SIL International, unter der SIL Open Font License 1.1. "
                      "Erstellt mit SDL2, SDL2_ttf, SDL2_image, SDL2_mixer (zlib), librsvg, cairo (LGPL 2.1), libcurl (curl), nlohmann/json, fmt (MIT), CLI11 (BSD 3-clause); Stimmen: espeak-ng (GPL 3).",
                      "Carattere: Andika di SIL International, con licenza SIL Open Font License 1.1. "
                      "Realizzato con SDL2, SDL2_ttf, SDL2_image, SDL2_mixer (zlib), librsvg, cairo (LGPL 2.1), libcurl (curl), nlohmann/json, fmt (MIT), CLI11 (BSD 3-clause); voci: espeak-ng (GPL 3).",
                      "Czcionka: Andika od SIL International, na licencji SIL Open Font License 1.1. "
                      "Stworzono przy użyciu SDL2, SDL2_ttf, SDL2_image, SDL2_mixer (zlib), librsvg, cairo (LGPL 2.1), libcurl (curl), nlohmann/json, fmt (MIT), CLI11 (BSD 3-clause); głosy: espeak-ng (GPL 3)."),
    # Who plays: the children read these, so the same short words as the menus.
    "players.title": ("Who’s playing?", f"Qui joue{NBSP}?", "¿Quién juega?", "Wer spielt?",
                      "Chi gioca?", "Kto gra?"),
    "players.add": ("New player", "Nouveau joueur", "Nuevo jugador", "Neu", "Nuovo", "Nowy gracz"),
    "players.new_title": ("New player", "Nouveau joueur", "Nuevo jugador", "Neues Kind",
                          "Nuovo giocatore", "Nowy gracz"),
    "players.name": ("Name", "Prénom", "Nombre", "Name", "Nome", "Imię"),
    "players.picture": ("Choose a picture", "Choisis une image", "Elige un dibujo",
                        "Wähle ein Bild", "Scegli un’immagine", "Wybierz obrazek"),
    "players.create": ("Add", "Ajouter", "Añadir", "Hinzufügen", "Aggiungi", "Dodaj"),
    "common.cancel": ("Cancel", "Annuler", "Cancelar", "Abbrechen", "Annulla", "Anuluj"),
    # Looking after the players is for grown-ups, behind the lock.
    "grownups.players": ("Players", "Joueurs", "Jugadores", "Kinder", "Giocatori", "Gracze"),
    "players.manage_title": ("Players", "Joueurs", "Jugadores", "Kinder", "Giocatori", "Gracze"),
    "players.manage_hint": ("Rename a player, delete one, or see what each one has learnt.",
                            "Renomme un joueur, supprimes-en un ou regarde ce que chacun a appris.",
                            "Cambia el nombre de un jugador, bórralo o mira lo que ha aprendido.",
                            "Ein Kind umbenennen, löschen oder ansehen, was es schon gelernt hat.",
                            "Rinomina o elimina un giocatore, o guarda che cosa ha imparato.",
                            "Zmień imię gracza, usuń go albo zobacz, czego się nauczył."),
    "players.progress": ("Progress", "Progrès", "Progreso", "Fortschritt", "Progressi", "Postępy"),
    "players.rename": ("Rename", "Renommer", "Renombrar", "Umbenennen", "Rinomina", "Zmień imię"),
    "players.rename_title": ("New name", "Nouveau prénom", "Nuevo nombre", "Neuer Name",
                             "Nuovo nome", "Nowe imię"),
    "players.save": ("Save", "Enregistrer", "Guardar", "Speichern", "Salva", "Zapisz"),
    "players.delete": ("Delete", "Supprimer", "Borrar", "Löschen", "Elimina", "Usuń"),
    "players.delete_confirm": ("Delete {name} and all of {name}’s progress?",
                               f"Supprimer {{name}} et toute sa progression{NBSP}?",
                               "¿Borrar a {name} y todo su progreso?",
                               "{name} und den ganzen Fortschritt von {name} löschen?",
                               "Eliminare {name} e tutti i progressi di {name}?",
                               "Usunąć gracza {name} i wszystkie jego postępy?"),
    # The facts map, for grown-ups.
    "facts.title": ("Progress", "Progrès", "Progreso", "Fortschritt", "Progressi", "Postępy"),
    "facts.rounds_week": ("Rounds this week", "Parties cette semaine", "Rondas esta semana",
                          "Runden diese Woche", "Partite questa settimana", "Rundy w tym tygodniu"),
    "facts.minutes_week": ("Minutes practised", "Minutes d’entraînement", "Minutos de práctica",
                           "Minuten geübt", "Minuti di esercizio", "Minuty ćwiczeń"),
    "facts.secure_count": ("Facts secure", "Faits acquis", "Datos dominados", "Sicher gewusst",
                           "Fatti sicuri", "Opanowane"),
    "facts.of": ("{0} of {1}", "{0} sur {1}", "{0} de {1}", "{0} von {1}", "{0} su {1}",
                 "{0} z {1}"),
    "facts.chart": ("Last 30 days", "30 derniers jours", "Últimos 30 días", "Letzte 30 Tage",
                    "Ultimi 30 giorni", "Ostatnie 30 dni"),
    "facts.accuracy": ("Right answers", "Bonnes réponses", "Respuestas correctas",
                       "Richtige Antworten", "Risposte giuste", "Dobre odpowiedzi"),
    "facts.speed": ("Seconds per answer", "Secondes par réponse", "Segundos por respuesta",
                    "Sekunden pro Antwort", "Secondi per risposta", "Sekundy na odpowiedź"),
    "facts.not_seen": ("Not seen yet", "Pas encore vu", "Aún no visto", "Noch nicht geübt",
                       "Non ancora visto", "Jeszcze nie było"),
    "facts.learning": ("Learning", "En cours", "Aprendiendo", "Wird gelernt", "In corso",
                       "W nauce"),
    "facts.getting_there": ("Getting there", "Presque acquis", "Casi lo tiene", "Fast sicher",
                            "Quasi", "Prawie"),
    "facts.secure": ("Secure", "Acquis", "Dominado", "Sicher", "Sicuro", "Opanowane"),
    "facts.times": ("Times", "Multiplier", "Multiplicar", "Mal", "Per", "Mnożenie"),
    "facts.division": ("Division", "Diviser", "Dividir", "Geteilt", "Diviso", "Dzielenie"),
    "facts.bonds_ten": ("Bonds to 10", "Compléments à 10", "Complementos a 10", "Ergänzen bis 10",
                      "Amici del 10", "Do 10"),
    "facts.bonds_twenty": ("Bonds to 20", "Compléments à 20", "Complementos a 20", "Ergänzen bis 20",
                      "Amici del 20", "Do 20"),
    "facts.doubles": ("Doubles", "Doubles", "Dobles", "Verdoppeln", "Doppi", "Podwajanie"),
    "facts.halves": ("Halves", "Moitiés", "Mitades", "Halbieren", "Metà", "Połowy"),
    "facts.tap_hint": ("Tap a fact to see its figures.", "Touche un calcul pour voir ses chiffres.",
                       "Toca una operación para ver sus datos.",
                       "Tippen Sie auf eine Aufgabe, um ihre Zahlen zu sehen.",
                       "Tocca un’operazione per vederne i dati.",
                       "Dotknij działania, aby zobaczyć jego wyniki."),
    "facts.attempts": ("Answers", "Réponses", "Respuestas", "Antworten", "Risposte", "Odpowiedzi"),
    "facts.right": ("Right", "Justes", "Correctas", "Richtig", "Giuste", "Dobre"),
    "facts.median": ("Median time", "Temps médian", "Tiempo mediano", "Mittlere Zeit",
                     "Tempo mediano", "Mediana czasu"),
    "facts.last_seen": ("Last seen", "Vu pour la dernière fois", "Visto por última vez",
                        "Zuletzt geübt", "Visto l’ultima volta", "Ostatnio"),
    "facts.today": ("today", "aujourd’hui", "hoy", "heute", "oggi", "dzisiaj"),
    "facts.yesterday": ("yesterday", "hier", "ayer", "gestern", "ieri", "wczoraj"),
    "facts.days_ago": ("{0} days ago", "il y a {0} jours", "hace {0} días", "vor {0} Tagen",
                       "{0} giorni fa", "{0} dni temu"),
    "facts.never": ("never", "jamais", "nunca", "nie", "mai", "nigdy"),
}
